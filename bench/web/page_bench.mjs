// The web page's costs, each against its target: the first frame after navigation on localhost,
// and on a slow phone over a slow mobile network, the bytes a first visit takes from the server
// (the page, the game and, once it is kept for offline play, the whole site), and the tab's
// memory while a game is played, on a large window and on a phone, beside what the browser takes
// for a page of the same parts with none of the game in it (bench/web/floor), and how many of
// the mixer's buffers the page renders a second in a paused game, where nothing sounds.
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
const runs = Number(process.argv[3] || 7);
const port = 8700 + Math.floor(Math.random() * 200);

const server = spawn('node', [join(here, '../../web/serve.mjs'), site, String(port)],
                     {stdio: ['ignore', 'pipe', 'inherit']});
await new Promise(resolve => server.stdout.once('data', resolve));
const url = `http://127.0.0.1:${port}/`;
const floorServer = spawn('node', [join(here, '../../web/serve.mjs'), join(here, 'floor'),
                                   String(port + 1)], {stdio: ['ignore', 'pipe', 'inherit']});
await new Promise(resolve => floorServer.stdout.once('data', resolve));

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

// Milliseconds from navigation to the first frame the game painted, in a browser of its own.
// A phone (`phone`) is a touch screen 390 x 844 at pixel ratio 3, its processor four times slower
// than this machine's and its network a slow mobile one: 9 Mb/s down, 170 ms there and back.
async function firstFrame(phone) {
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  if (phone) {
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true,
                            isMobile: true});
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 2e6 / 8,
    });
  } else {
    await page.setViewport({width: 1202, height: 802});
  }
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 60000});
  const handle = await page.waitForFunction(() => {
    const canvas = document.getElementById('screen');
    const pixel = canvas.getContext('2d').getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1);
    return pixel.data[0] + pixel.data[1] + pixel.data[2] > 0 && performance.now();
  }, {polling: 'raf', timeout: 60000});
  const ms = await handle.jsonValue();
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return ms;
}

const firstFrames = [];
const phoneFirstFrames = [];
for (let run = 0; run < runs; ++run) {
  firstFrames.push(await firstFrame(false));
  phoneFirstFrames.push(await firstFrame(true));
}

let transferred = 0;
for (const entry of readdirSync(site, {recursive: true, withFileTypes: true})) {
  if (entry.isFile()) transferred += gzipSync(readFileSync(join(entry.path, entry.name))).length;
}

// Bytes the server wrote, headers and all, as the kernel counts the process's writes.
function serverWritten() {
  return Number(/^wchar:\s+(\d+)/m.exec(readFileSync(`/proc/${server.pid}/io`, 'utf8'))[1]);
}

// What a first visit takes from the server: the page until its music has come and the service
// worker has kept the site for offline play.
async function firstVisit() {
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  await page.setViewport({width: 1202, height: 802});
  const before = serverWritten();
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(worker => new Promise(resolve => {
    const active = worker.active;
    if (active.state === 'activated') resolve();
    else active.addEventListener('statechange', () => active.state === 'activated' && resolve());
  })));
  // The worker may still be writing what it fetched; the server has sent it all by then.
  await new Promise(resolve => setTimeout(resolve, 1000));
  const bytes = serverWritten() - before;
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return bytes;
}
const visited = await firstVisit();

// A page at `address` in a browser of its own whose memory is to be measured, on a large window
// or on a phone.
async function pageToMeasure(address, phone) {
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  // The DevTools connection that drives the page keeps a copy of every response's body for its
  // network panel, in the tab's own memory (about 10 MB for this site); a player's tab has no
  // such copy, so the panel's recording is switched off before the page loads.
  await page._client().send('Network.disable');
  await page.setViewport(phone ? {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true,
                                  isMobile: true}
                               : {width: 1202, height: 802});
  await page.goto(address);
  return {browser, profile, page};
}

// The tab's memory after 10 s of a game steered by keys, or on a phone by swipes.
async function memoryWhilePlaying(phone) {
  const {browser, profile, page} = await pageToMeasure(url, phone);
  await new Promise(resolve => setTimeout(resolve, 2500));
  await page.keyboard.press('Escape');
  await page.keyboard.press('Enter');
  const underrunsBefore = await page.evaluate(() => Module.lapinorPage.sound()?.underruns ?? -1);
  const swipes = [[0, 60], [60, 0], [0, -60], [-60, 0]];
  for (let i = 0; i < 10; ++i) {
    if (phone) {
      const [dx, dy] = swipes[i % 4];
      await page.touchscreen.touchStart(195, 130);
      await page.touchscreen.touchMove(195 + dx, 130 + dy);
      await page.touchscreen.touchEnd();
    } else {
      await page.keyboard.press(['ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft'][i % 4]);
    }
    await new Promise(resolve => setTimeout(resolve, 1000));
  }
  // Read before the memory is: a memory dump holds the tab up long enough to run the sound dry.
  const underruns = await page.evaluate(() => Module.lapinorPage.sound()?.underruns ?? -1);
  const memory = rendererMemory(browser.process().pid);
  const footprint = await rendererFootprint(browser);
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return {memory, footprint, underruns: underruns - underrunsBefore, underrunsBefore};
}

// The same, of the page of the game's parts alone, after as long: on a large window, or on a
// phone with a canvas the frame's shape across the phone's width, as the game's is.
async function floorMemory(phone) {
  const {browser, profile} =
      await pageToMeasure(`http://127.0.0.1:${port + 1}/${phone ? '?frame' : ''}`, phone);
  await new Promise(resolve => setTimeout(resolve, 12500));
  const footprint = await rendererFootprint(browser);
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return footprint;
}

// The tab's memory moves by up to four megabytes from one browser to the next (most runs land
// near one of two figures): each figure is the median of five, each in a browser of its own.
const memoryRuns = 5;
async function medianOfRuns(measure) {
  const taken = [];
  for (let i = 0; i < memoryRuns; ++i) taken.push(await measure());
  taken.sort((a, b) => a.footprint - b.footprint);
  return Object.assign(taken[memoryRuns >> 1], {all: taken.map(t => t.footprint)});
}
// Buffers of the mixer the page renders a second over `seconds` of a paused game: each one wakes
// the page's main thread, for silence. Counted at the call into the game, whatever the page's
// output does with them.
async function renderedWhilePaused(seconds) {
  const {browser, profile} = await launch();
  const page = await browser.newPage();
  await page.setViewport({width: 1202, height: 802});
  await page.goto(url);
  await new Promise(resolve => setTimeout(resolve, 2500));
  await page.keyboard.press('Escape');
  await page.keyboard.press('Enter');
  await new Promise(resolve => setTimeout(resolve, 1000));
  await page.keyboard.press('KeyP');
  await page.evaluate(() => {
    const render = Module._lapinor_render_sound;
    globalThis.benchRendered = 0;
    Module._lapinor_render_sound = (...args) => {
      ++globalThis.benchRendered;
      return render(...args);
    };
  });
  // The paused game's music fades out and the output settles first.
  await new Promise(resolve => setTimeout(resolve, 1000));
  const before = await page.evaluate(() => globalThis.benchRendered);
  await new Promise(resolve => setTimeout(resolve, seconds * 1000));
  const after = await page.evaluate(() => globalThis.benchRendered);
  const screen = await page.evaluate(() => Module.lapinorPage.screen());
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  if (screen !== 1) throw new Error(`the game was not paused (screen ${screen})`);
  return (after - before) / seconds;
}
const pausedRendered = [];
for (let i = 0; i < 3; ++i) pausedRendered.push(await renderedWhilePaused(4));

const played = await medianOfRuns(() => memoryWhilePlaying(false));
const playedOnPhone = await medianOfRuns(() => memoryWhilePlaying(true));
const floor = await medianOfRuns(async () => ({footprint: await floorMemory(false)}));
const floorOnPhone = await medianOfRuns(async () => ({footprint: await floorMemory(true)}));
server.kill();
floorServer.kill();

const list = values => values.map(t => t.toFixed(0)).join(', ');
const verdict = (value, target) => value <= target ? 'within' : 'OVER';
const mb = bytes => (bytes / 1048576).toFixed(1);
const desktop = median(firstFrames), phone = median(phoneFirstFrames);
console.log(`first frame after navigation: median ${desktop.toFixed(0)} ms of ${runs}` +
            ` (${list(firstFrames)}); target 600 ms: ${verdict(desktop, 600)}`);
console.log(`first frame on a phone (processor 4x slower, 9 Mb/s, 170 ms): median ${
    phone.toFixed(0)} ms of ${runs} (${list(phoneFirstFrames)}); target 3000 ms: ${
    verdict(phone, 3000)}`);
console.log(`first visit, sent by the server until the site is kept offline: ${
    (visited / 1e6).toFixed(2)} MB; the site's files gzipped once each: ${
    (transferred / 1e6).toFixed(2)} MB`);
for (const [where, {memory, footprint, all, underruns, underrunsBefore}, target] of
         [['', played, 40], [' on a phone', playedOnPhone, 48]]) {
  console.log(`tab memory while playing${where}: median ${mb(footprint)} MB of ${memoryRuns} (${
                  all.map(mb).join(', ')}) as Chromium counts it` +
              ` (private footprint), ${(memory / 1024).toFixed(1)} MB of pages the tab's` +
              ` process alone maps; target ${target} MB: ${verdict(footprint / 1048576, target)};` +
              ` sound output ran dry ${underruns} times in 10 s of play (${underrunsBefore} before)`);
}
for (const [where, {footprint, all}] of [['', floor], [' (the canvas the frame\'s shape)' +
                                                     ' on a phone', floorOnPhone]]) {
  console.log(`a page of the same parts with none of the game (a window-sized canvas drawn at` +
              ` every frame, a sound thread fed a buffer at a time, a service worker)${where}:` +
              ` median ${mb(footprint)} MB of ${memoryRuns} (${all.map(mb).join(', ')})`);
}
const paused = median(pausedRendered);
console.log(`buffers the page renders a second in a paused game: median ${paused.toFixed(1)} of 3` +
            ` (${pausedRendered.map(n => n.toFixed(1)).join(', ')}) over 4 s each; target 0: ${
                verdict(paused, 0)}`);
