// The web page's costs, against its budget: the first frame after navigation on localhost, the
// bytes a visit transfers compressed, and the tab's memory while a game is played.
//
//     node bench/web/page_bench.mjs build-web/site [RUNS]
import {execFileSync, spawn} from 'node:child_process';
import {readFileSync, readdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const {default: puppeteer} = await import(
    join(here, '../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'));
const site = process.argv[2] || 'build-web/site';
const runs = Number(process.argv[3] || 5);
const port = 8700 + Math.floor(Math.random() * 200);

const server = spawn('node', [join(here, '../../web/serve.mjs'), site, String(port)],
                     {stdio: ['ignore', 'pipe', 'inherit']});
await new Promise(resolve => server.stdout.once('data', resolve));
const url = `http://127.0.0.1:${port}/`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Memory only this process holds (not the shared libraries every Chromium process maps), in kB.
function privateMemory(pid) {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    let total = 0;
    for (const match of rollup.matchAll(/^Private_(?:Clean|Dirty):\s+(\d+) kB/gm)) {
      total += Number(match[1]);
    }
    return total;
  } catch {
    return 0;
  }
}

// The renderer processes under the browser (the game's tab is the largest) and the memory each
// holds of its own, in kB.
function rendererMemory(browserPid) {
  const table = execFileSync('ps', ['-e', '-o', 'pid=,ppid=,rss=,args=']).toString().split('\n');
  const children = new Map();
  for (const line of table) {
    const [pid, ppid, rss, ...args] = line.trim().split(/\s+/);
    if (!pid) continue;
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push({pid, rss: Number(rss), args: args.join(' ')});
  }
  const renderers = [];
  const walk = pid => {
    for (const child of children.get(String(pid)) || []) {
      if (child.args.includes('--type=renderer')) renderers.push(privateMemory(child.pid));
      walk(child.pid);
    }
  };
  walk(browserPid);
  return Math.max(0, ...renderers);
}

// The largest renderer's private footprint as Chromium itself counts it (its task manager's
// "memory footprint"): a memory dump through the DevTools protocol, in bytes.
async function rendererFootprint(browser) {
  const session = await browser.target().createCDPSession();
  const events = [];
  session.on('Tracing.dataCollected', e => events.push(...e.value));
  const complete = new Promise(resolve => session.once('Tracing.tracingComplete', resolve));
  await session.send('Tracing.start', {
    traceConfig: {includedCategories: ['disabled-by-default-memory-infra'],
                  memoryDumpConfig: {triggers: []}},
  });
  await session.send('Tracing.requestMemoryDump', {deterministic: true, levelOfDetail: 'light'});
  await session.send('Tracing.end');
  await complete;
  const renderers = new Set(events.filter(e => e.ph === 'M' && e.name === 'process_name' &&
                                               e.args.name === 'Renderer').map(e => e.pid));
  let largest = 0;
  for (const e of events) {
    const footprint = e.args?.dumps?.process_totals?.private_footprint_bytes;
    if (footprint && renderers.has(e.pid)) largest = Math.max(largest, parseInt(footprint, 16));
  }
  return largest;
}

async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'lapinor-bench-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  });
  return {browser, profile};
}

const firstFrames = [];
for (let run = 0; run < runs; ++run) {
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  await page.setViewport({width: 1202, height: 802});
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  // Milliseconds from navigation to the first frame the game painted.
  const handle = await page.waitForFunction(() => {
    const canvas = document.getElementById('screen');
    const pixel = canvas.getContext('2d').getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1);
    return pixel.data[0] + pixel.data[1] + pixel.data[2] > 0 && performance.now();
  }, {polling: 'raf', timeout: 30000});
  firstFrames.push(await handle.jsonValue());
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}

let transferred = 0;
for (const entry of readdirSync(site, {recursive: true, withFileTypes: true})) {
  if (entry.isFile()) transferred += gzipSync(readFileSync(join(entry.path, entry.name))).length;
}

const {browser, profile} = await launch();
const page = await browser.newPage();
// The DevTools connection that drives the page keeps a copy of every response's body for its
// network panel, in the tab's own memory (about 10 MB for this site); a player's tab has no such
// copy, so the panel's recording is switched off before the page loads.
await page._client().send('Network.disable');
await page.setViewport({width: 1202, height: 802});
await page.goto(url);
await new Promise(resolve => setTimeout(resolve, 2500));
await page.keyboard.press('Escape');
await page.keyboard.press('Enter');
const underrunsBefore = await page.evaluate(() => Module.lapinorPage.sound()?.underruns ?? -1);
for (let i = 0; i < 10; ++i) {
  await page.keyboard.press(['ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft'][i % 4]);
  await new Promise(resolve => setTimeout(resolve, 1000));
}
// Read before the memory is: a memory dump holds the tab up long enough to run the sound dry.
const underruns = await page.evaluate(() => Module.lapinorPage.sound()?.underruns ?? -1);
const memory = rendererMemory(browser.process().pid);
const footprint = await rendererFootprint(browser);
await browser.close();
rmSync(profile, {recursive: true, force: true});
server.kill();

console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms of ${runs}` +
            ` (${firstFrames.map(t => t.toFixed(0)).join(', ')}); budget 1500 ms`);
console.log(`site transferred gzip: ${(transferred / 1e6).toFixed(2)} MB; budget 8 MB`);
console.log(`tab memory while playing: ${(footprint / 1048576).toFixed(1)} MB as Chromium counts` +
            ` it (private footprint), ${(memory / 1024).toFixed(1)} MB of pages the tab's process` +
            ` alone maps; budget 64 MB; sound output ran dry ${underruns - underrunsBefore}` +
            ` times in 10 s of play (${underrunsBefore} before)`);
