// Keyboard-only play to a result in the hall of fame; the result and the settings outlast a
// reload and a copy of the browser's profile.
import {cpSync} from 'node:fs';

import {canvasPixels, difference, expectFrame, newProfile, openGame, referenceFrame, shoot, sleep,
        withBrowser} from './page.mjs';

// The player's file as the page's storage holds it, as text; null when it holds none.
function storedFile(page, name) {
  return page.evaluate(async name => {
    const db = await new Promise((done, fail) => {
      const request = indexedDB.open('/lapinor/player');
      request.onsuccess = () => done(request.result);
      request.onerror = () => fail(request.error);
    });
    if (!db.objectStoreNames.contains('FILE_DATA')) return null;
    const record = await new Promise(done => {
      const request = db.transaction('FILE_DATA').objectStore('FILE_DATA')
                          .get(`/lapinor/player/system/${name}`);
      request.onsuccess = () => done(request.result);
    });
    db.close();
    return record ? new TextDecoder('latin1').decode(record.contents) : null;
  }, name);
}

// Where the frame rate stands: the top right corner, ten pixels a character.
const frameRateCorner = [601 - 10 * 8, 0, 600, 16];

// The menu as a later visit shows it: the first visit's menu, the frame rate counter aside.
async function expectMenuWithFrameRate(page, context) {
  const frame = await canvasPixels(page);
  const miss = difference(frame, referenceFrame(context, 'en-menu'));
  if (miss.count === 0) throw new Error('the frame rate counter is not shown');
  const beyond = difference(frame, referenceFrame(context, 'en-menu'), frameRateCorner);
  if (beyond.count !== 0) {
    throw new Error(`the menu differs beyond the frame rate counter: ${beyond.box}`);
  }
}

async function hallOfFame(page) {
  for (const key of ['Tab', 'Tab', 'Tab', 'Tab', 'Space']) await page.keyboard.press(key);
  await sleep(500);
  return canvasPixels(page);
}

export const tests = [{
  name: 'a result typed in, then a reload and a copied profile keep it and the settings',
  run: async context => {
    const profile = newProfile(context);
    let seen = null;
    await withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      await page.keyboard.press('Escape');
      await expectFrame(page, context, ['en-menu']);
      // The frame rate counter on: a setting to find again.
      await page.keyboard.down('AltLeft');
      await page.keyboard.press('KeyF');
      await page.keyboard.up('AltLeft');
      // A new game straight into the top wall: five steps of 200 ms.
      await page.keyboard.press('Enter');
      await sleep(300);
      await page.keyboard.press('ArrowUp');
      await sleep(3000);
      await shoot(page, 'crash-message');
      await page.keyboard.press('Enter');  // the message, then the name entry
      await sleep(300);
      for (let i = 0; i < 20; ++i) await page.keyboard.press('Backspace');
      await page.keyboard.type('Zoe Keys');
      await shoot(page, 'name-entry');
      await page.keyboard.press('Enter');
      await sleep(500);
      await shoot(page, 'hall-of-fame-after-game');
      const results = await storedFile(page, 'hiscores.dat');
      if (!results || !results.includes('\r\nZoe Keys\r\n')) {
        throw new Error(`the stored hall of fame holds ${JSON.stringify(results)}`);
      }

      await page.reload();
      await page.waitForFunction(() => Module.lapinorStorage, {timeout: 30000});
      await sleep(1000);
      const settings = await storedFile(page, 'settings.dat');
      if (!settings || !settings.includes('Zoe Keys')) {
        throw new Error(`after a reload the stored settings are ${JSON.stringify(settings)}`);
      }
      // No help first: the game knows it has been played here.
      await expectMenuWithFrameRate(page, context);
      seen = await hallOfFame(page);
      const empty =
          difference(seen, referenceFrame(context, 'en-hall-of-fame-empty'), frameRateCorner);
      if (empty.count === 0) {
        throw new Error('the hall of fame shows no result after a reload');
      }
      await shoot(page, 'hall-of-fame-after-reload');
    }, profile);

    const copy = newProfile(context);
    cpSync(profile, copy, {recursive: true});
    await withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      await expectMenuWithFrameRate(page, context);
      const again = difference(await hallOfFame(page), seen.rgba, frameRateCorner);
      if (again.count !== 0) {
        throw new Error(`the copied profile's hall of fame differs in ${again.count} pixels`);
      }
    }, copy);
  },
}];
