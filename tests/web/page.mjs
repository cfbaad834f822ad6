// What the page's tests share: the site served on this machine, Chromium with a profile of its
// own, the game's page opened and waited for, and its canvas read back.
import {createServer} from 'node:http';
import {mkdirSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve, sep} from 'node:path';

import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.png': 'image/png',
};

// The site on a free port of the loopback; a missing file is a 404 page of the same origin.
export function serve(site) {
  const root = resolve(site);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    let body = null;
    if (file.startsWith(root + sep)) {
      try {
        body = readFileSync(file);
      } catch {
        body = null;
      }
    }
    if (body === null) {
      response.writeHead(404, {'Content-Type': 'text/html'}).end('<!doctype html><title>-</title>');
      return;
    }
    response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'});
    response.end(body);
  });
  return new Promise(done => server.listen(0, '127.0.0.1', () => done(server)));
}

export function newProfile(context) {
  return mkdtempSync(join(context.work, 'profile-'));
}

// Chromium as this machine runs it, headless, on the profile folder given; `autoplay` false keeps
// the browser's usual rule that a page sounds only after a key or a click.
export function launch(profile, autoplay = true) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           ...(autoplay ? ['--autoplay-policy=no-user-gesture-required'] : [])],
  });
}

// A browser on a fresh profile for the length of `body`, closed whatever happens.
export async function withBrowser(context, body, profile = newProfile(context), autoplay = true) {
  const browser = await launch(profile, autoplay);
  try {
    return await body(browser, profile);
  } finally {
    await browser.close();
  }
}

// Pages are made one after another: a window asked for while the first page of its browser
// context is being made becomes a tab behind that page.
let pageMade = Promise.resolve();

// Opens the game; resolves once it has started and drawn. Console errors and uncaught page
// errors are gathered in page.problems. `browser` may be a browser context; in a window of its own
// (`inWindow`) the page is shown beside the others, where a tab behind another is hidden.
// A touch screen (`touch`) is a phone's or a tablet's: touch events, and the page laid out as a
// phone's browser lays it out.
export async function openGame(browser, context, {lang = 'en', width = 601, height = 401,
                                                  scale = 1, before = null, inWindow = false,
                                                  touch = false} = {}) {
  const made = pageMade.then(() => browser.newPage(inWindow ? {type: 'window'} : undefined));
  pageMade = made.catch(() => {});
  const page = await made;
  page.problems = [];
  page.missing = [];
  // A file the page asks for and does not get is reported by the test for that alone.
  const missingFile = /^Failed to load resource|^Manifest fetch/;
  page.on('console', message => {
    if (message.type() === 'error' && !missingFile.test(message.text())) {
      page.problems.push(message.text());
    }
  });
  page.on('response', response => {
    if (response.status() >= 400) page.missing.push(`${response.status()} ${response.url()}`);
  });
  page.on('pageerror', error => page.problems.push(String(error)));
  await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: touch,
                          isMobile: touch});
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(`${context.url}?lang=${lang}`);
  await waitForStart(page);
  return page;
}

export async function waitForStart(page) {
  await page.waitForFunction(() => globalThis.Module && Module.lapinorStorage &&
                                   document.documentElement.lang !== '' &&
                                   Module.lapinorPage.canvas === document.activeElement,
                             {timeout: 30000});
  // The first frame follows the start.
  await page.waitForFunction(() => {
    const canvas = Module.lapinorPage.canvas;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] || pixels[i + 1] || pixels[i + 2]) return true;
    }
    return false;
  }, {timeout: 30000, polling: 100});
}

// The canvas as the page holds it: {width, height, rgba}.
export async function canvasPixels(page) {
  const {width, height, data} = await page.evaluate(() => {
    const canvas = Module.lapinorPage.canvas;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    }
    return {width: canvas.width, height: canvas.height, data: btoa(text)};
  });
  return {width, height, rgba: Buffer.from(data, 'base64')};
}

// The pixels that differ between two RGBA frames of one size, and the box around them; those in
// the `ignored` box [left, top, right, bottom] are not looked at.
export function difference(frame, reference, ignored = null) {
  let count = 0;
  let box = null;
  const width = frame.width;
  for (let i = 0; i < reference.length; i += 4) {
    if (frame.rgba[i] !== reference[i] || frame.rgba[i + 1] !== reference[i + 1] ||
        frame.rgba[i + 2] !== reference[i + 2]) {
      const x = (i / 4) % width;
      const y = Math.floor(i / 4 / width);
      if (ignored && x >= ignored[0] && x <= ignored[2] && y >= ignored[1] && y <= ignored[3]) {
        continue;
      }
      ++count;
      box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x),
                   Math.max(box[3], y)]
                : [x, y, x, y];
    }
  }
  return {count, box};
}

export function referenceFrame(context, name) {
  return readFileSync(join(context.frames, `${name}.rgba`));
}

// Polls the canvas until it shows one of the reference frames named, of `size` canvas pixels;
// throws with the closest miss, where it is, after `timeout` ms.
export async function expectFrame(page, context, names, timeout = 5000,
                                  size = {width: 601, height: 401}) {
  const references = names.map(name => [name, referenceFrame(context, name)]);
  const until = Date.now() + timeout;
  let best = null;
  for (;;) {
    const frame = await canvasPixels(page);
    // A canvas of another size may be one the page has yet to fit to a new viewport.
    const sized = frame.width === size.width && frame.height === size.height;
    if (!sized && Date.now() > until) {
      throw new Error(`the canvas is ${frame.width}x${frame.height}, not ${size.width}x${
          size.height}`);
    }
    for (const [name, reference] of sized ? references : []) {
      const miss = difference(frame, reference);
      if (miss.count === 0) return name;
      if (!best || miss.count < best.count) best = {name, ...miss};
    }
    if (best && Date.now() > until) {
      await shoot(page, `mismatch-${names[0]}`);
      throw new Error(`${best.count} pixels differ from ${best.name}, within x ${best.box[0]}..${
          best.box[2]}, y ${best.box[1]}..${best.box[3]}`);
    }
    await new Promise(done => setTimeout(done, 100));
  }
}

// Waits until the canvas shows the reference frame named, looking at it in the page every 20 ms
// rather than sending it here each time; past `timeout` ms, throws as expectFrame does.
export async function waitForFrame(page, context, name, timeout = 5000) {
  const reference = referenceFrame(context, name).toString('base64');
  const shown = await page.evaluate((reference, timeout) => new Promise(done => {
    const expected = Uint8Array.from(atob(reference), letter => letter.charCodeAt(0));
    const canvas = Module.lapinorPage.canvas;
    const until = performance.now() + timeout;
    const look = () => {
      if (canvas.width === 601 && canvas.height === 401) {
        const pixels = canvas.getContext('2d').getImageData(0, 0, 601, 401).data;
        let same = true;
        for (let i = 0; same && i < pixels.length; i += 4) {
          same = pixels[i] === expected[i] && pixels[i + 1] === expected[i + 1] &&
                 pixels[i + 2] === expected[i + 2];
        }
        if (same) return done(true);
      }
      if (performance.now() > until) return done(false);
      setTimeout(look, 20);
    };
    look();
  }), reference, timeout);
  if (!shown) await expectFrame(page, context, [name], 0);
}

// A screenshot into $LAPINOR_WEB_SHOTS, when it names a folder, to be looked at.
export async function shoot(page, name) {
  const folder = process.env.LAPINOR_WEB_SHOTS;
  if (!folder) return;
  mkdirSync(folder, {recursive: true});
  await page.screenshot({path: join(folder, `${name}.png`)});
}

// The loudest sample the page's output analyser holds now; null while the page has no output.
export function loudest(page) {
  return page.evaluate(() => {
    const sound = Module.lapinorPage.sound();
    if (!sound) return null;
    const samples = new Float32Array(sound.tap.fftSize);
    sound.tap.getFloatTimeDomainData(samples);
    return samples.reduce((most, v) => Math.max(most, Math.abs(v)), 0);
  });
}

// The loudest sample the output held over `ms`, looked at every 20 ms; it stops looking once a
// sample above `enough` is seen.
export async function loudestWithin(page, ms, enough = Infinity) {
  let most = 0;
  for (const until = Date.now() + ms; Date.now() < until && !(most > enough); await sleep(20)) {
    most = Math.max(most, (await loudest(page)) ?? 0);
  }
  return most;
}

export function sleep(ms) {
  return new Promise(done => setTimeout(done, ms));
}

export function removeProfile(profile) {
  rmSync(profile, {recursive: true, force: true});
}

// Every file the page's storage keeps for the player, by its path there: {path: bytes}. A
// folder is no file; an empty store holds none.
export async function storedFiles(page) {
  const files = await page.evaluate(async () => {
    const db = await new Promise((done, fail) => {
      const request = indexedDB.open('/lapinor/player');
      request.onsuccess = () => done(request.result);
      request.onerror = () => fail(request.error);
    });
    const found = {};
    if (db.objectStoreNames.contains('FILE_DATA')) {
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      await new Promise((done, fail) => {
        const request = store.openCursor();
        request.onerror = () => fail(request.error);
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return done();
          // The file system keeps its bytes signed.
          const contents = cursor.value.contents;
          if (contents) {
            const bytes = new Uint8Array(contents.buffer, contents.byteOffset, contents.length);
            let text = '';
            for (const byte of bytes) text += String.fromCharCode(byte);
            found[cursor.key] = btoa(text);
          }
          cursor.continue();
        };
      });
    }
    db.close();
    return found;
  });
  return Object.fromEntries(Object.entries(files).map(([path, bytes]) =>
                                                        [path, Buffer.from(bytes, 'base64')]));
}

// Polls `check` (an async function returning a fault as text, or nothing) until it finds none;
// throws the last fault after `timeout` ms.
export async function eventually(check, timeout = 5000) {
  const until = Date.now() + timeout;
  for (;;) {
    const fault = await check();
    if (!fault) return;
    if (Date.now() > until) throw new Error(fault);
    await sleep(100);
  }
}
