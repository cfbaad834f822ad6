// Serves the built site on this machine only: `node web/serve.mjs SITE_DIR [PORT]`. Any web
// server will do for the site; this one needs nothing beyond the node the build already has.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';

const site = resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] || 8601);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain',
  '.mp3': 'audio/mpeg',
};

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  // Only files inside the site, whatever the address says.
  const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
  if (file !== site && !file.startsWith(site + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    if (!(await stat(file)).isFile()) throw new Error('not a file');
    const body = await readFile(file);
    response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'});
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Lapinor is at http://127.0.0.1:${server.address().port}/`);
});
