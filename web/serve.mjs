// Serves the built site on this machine only: `node web/serve.mjs SITE_DIR [PORT]`. Any web
// server will do for the site; this one needs nothing beyond the node the build already has.
// As most web servers do, it sends what compresses (the page, the game's code and its packed
// files) compressed, with brotli or gzip as the browser accepts; pictures and music are sent as
// they are. Each answer names its file's version (an ETag), so that a browser asking again for a
// file it holds (the service worker keeping the site, after the page has just fetched it) is told
// it has not changed rather than sent it once more.
import {createServer} from 'node:http';
import {readdir, readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const site = resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] || 8601);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain',
  '.mp3': 'audio/mpeg',
};
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest',
                              '.txt']);

// Each file read and compressed once for as long as it stays the same.
const compressed = new Map();
async function compress(file, modified, encoding) {
  const key = `${encoding} ${file}`;
  const kept = compressed.get(key);
  if (kept && kept.modified === modified) return kept.body;
  const body = await readFile(file);
  const packed = encoding === 'br'
      ? brotliCompressSync(body, {params: {[constants.BROTLI_PARAM_QUALITY]: 9,
                                           [constants.BROTLI_PARAM_SIZE_HINT]: body.length}})
      : gzipSync(body, {level: 9});
  compressed.set(key, {modified, body: packed});
  return packed;
}

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  // Only files inside the site, whatever the address says.
  const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
  if (file !== site && !file.startsWith(site + sep)) {
    response.writeHead(403).end();
    return;
  }
  const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream',
                   'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'};
  const accepted = String(request.headers['accept-encoding'] || '');
  const encoding = !compressible.has(extname(file)) ? null
                   : /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
  let body;
  try {
    const info = await stat(file);
    if (!info.isFile()) throw new Error('not a file');
    headers['ETag'] = `"${info.size.toString(36)}-${Math.round(info.mtimeMs).toString(36)}-${
        encoding || 'identity'}"`;
    if (String(request.headers['if-none-match'] || '').split(/\s*,\s*/).includes(headers['ETag'])) {
      response.writeHead(304, headers).end();
      return;
    }
    body = encoding ? await compress(file, info.mtimeMs, encoding) : await readFile(file);
  } catch {
    response.writeHead(404).end();
    return;
  }
  if (encoding) headers['Content-Encoding'] = encoding;
  response.writeHead(200, headers);
  response.end(body);
});
// Compressed before the first visit, which would otherwise wait for it.
for (const entry of await readdir(site, {recursive: true, withFileTypes: true})) {
  const file = join(entry.parentPath ?? entry.path, entry.name);
  if (!entry.isFile() || !compressible.has(extname(file))) continue;
  const info = await stat(file);
  for (const encoding of ['br', 'gzip']) await compress(file, info.mtimeMs, encoding);
}
server.listen(port, '127.0.0.1', () => {
  console.log(`Lapinor is at http://127.0.0.1:${server.address().port}/`);
});
