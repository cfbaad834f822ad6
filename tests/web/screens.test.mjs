// Every screen shown before a game, in both languages, the same to the pixel as the desktop's
// frame at 601 x 401: skin, grass, tiles, letters from the glyph atlas, buttons; and the menu
// stretched into pages of other sizes as the desktop stretches it into its window.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {expectFrame, openGame, shoot, withBrowser} from './page.mjs';

// Stores a file in the player's folder the way the page's storage keeps it, before the game
// first opens it (the same database, store and record as the game's own copies).
export async function storePlayerFile(browser, context, name, bytes) {
  const page = await browser.newPage();
  await page.goto(`${context.url}nothing-here`);
  await page.evaluate(async (name, bytes) => {
    const db = await new Promise((done, fail) => {
      const request = indexedDB.open('/lapinor/player', 21);
      request.onupgradeneeded = () => {
        request.result.createObjectStore('FILE_DATA')
            .createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = () => done(request.result);
      request.onerror = () => fail(request.error);
    });
    const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const now = new Date();
    store.put({timestamp: now, mode: 0o40777}, '/lapinor/player/system');
    store.put({timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes)},
              `/lapinor/player/system/${name}`);
    await new Promise(done => store.transaction.oncomplete = done);
    db.close();
  }, name, [...bytes]);
  await page.close();
}

function playedInBoth(name, play) {
  return ['ru', 'en'].map(lang => ({
    name: `${name} (${lang})`,
    run: context => withBrowser(context, async browser => {
      const page = await play(browser, context, lang);
      if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    }),
  }));
}

async function pressAll(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

const toHallOfFame = ['Tab', 'Tab', 'Tab', 'Tab', 'Space'];

// Canvases larger and smaller than the frame, with bars at the sides, above and below, or none;
// one of them at pixel ratio 2.
const stretched = [
  {width: 900, height: 500, scale: 1},
  {width: 1280, height: 853, scale: 1},
  {width: 700, height: 500, scale: 2},
  {width: 500, height: 300, scale: 1},
].map(({width, height, scale}) => ({
  name: `the menu stretched into ${width}x${height} at pixel ratio ${scale}, as the desktop's`,
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en', width, height, scale});
    await page.keyboard.press('Escape');
    const size = {width: width * scale, height: height * scale};
    await expectFrame(page, context, [`en-menu-${size.width}x${size.height}`], 5000, size);
    await shoot(page, `en-menu-${width}x${height}x${scale}`);
    if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
  }),
}));

export const tests = [
  {
    name: 'every file the page asks for is there',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      // The icon and the manifest are asked for only after the start.
      await new Promise(done => setTimeout(done, 1000));
      if (page.missing.length) throw new Error(page.missing.join(', '));
    }),
  },
  ...playedInBoth('first visit: help, menu, settings, focus, empty hall of fame',
                  async (browser, context, lang) => {
    const page = await openGame(browser, context, {lang});
    await expectFrame(page, context, [`${lang}-help`]);
    await shoot(page, `${lang}-help-601x401`);
    await page.keyboard.press('Escape');
    await expectFrame(page, context, [`${lang}-menu`]);
    await shoot(page, `${lang}-menu-601x401`);
    await page.keyboard.press('F2');
    await expectFrame(page, context,
                      [`${lang}-settings-caret-off`, `${lang}-settings-caret-on`]);
    await shoot(page, `${lang}-settings-601x401`);
    await pressAll(page, ['Escape', 'Tab', 'Tab', 'Tab', 'Tab']);
    await expectFrame(page, context, [`${lang}-menu-hall-of-fame-focused`]);
    await page.keyboard.press('Space');
    await expectFrame(page, context, [`${lang}-hall-of-fame-empty`]);
    return page;
  }),
  ...playedInBoth('hall of fame with kept results', async (browser, context, lang) => {
    await storePlayerFile(browser, context, 'hiscores.dat',
                          readFileSync(join(context.frames, 'hiscores.dat')));
    const page = await openGame(browser, context, {lang});
    await page.keyboard.press('Escape');
    await expectFrame(page, context, [`${lang}-menu`]);
    await pressAll(page, toHallOfFame);
    await expectFrame(page, context, [`${lang}-hall-of-fame-results`]);
    await shoot(page, `${lang}-hall-of-fame-601x401`);
    return page;
  }),
  ...stretched,
];
