// Keyboard-only play to a result in the hall of fame; the result and the settings outlast a
// reload and a copy of the browser's profile.
import {cpSync} from 'node:fs';

import {canvasPixels, difference, expectFrame, newProfile, openGame, referenceFrame, shoot, sleep,
        waitForStart, withBrowser} from './page.mjs';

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

// What a later visit finds: the stored files, the menu with its frame rate counter and no help
// first, and a hall of fame with a result; faults are gathered, the frame of the hall returned.
async function hallOfFameAfterVisit(page, context, when, faults) {
  const results = await storedFile(page, 'hiscores.dat');
  if (!results || !results.includes('\r\nZoe Keys\r\n')) {
    faults.push(`${when} the stored hall of fame holds ${JSON.stringify(results)}`);
  }
  const settings = await storedFile(page, 'settings.dat');
  if (!settings || !settings.includes('Zoe Keys')) {
    faults.push(`${when} the stored settings are ${JSON.stringify(settings)}`);
  }
  await sleep(500);
  try {
    await expectMenuWithFrameRate(page, context);
  } catch (error) {
    faults.push(`${when} ${error.message}`);
    await page.keyboard.press('Escape');  // past the help a first visit shows
  }
  const frame = await hallOfFame(page);
  const empty = difference(frame, referenceFrame(context, 'en-hall-of-fame-empty'),
                           frameRateCorner);
  if (empty.count === 0) faults.push(`${when} the hall of fame shows no result`);
  return frame;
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
    const faults = [];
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
      await waitForStart(page);
      seen = await hallOfFameAfterVisit(page, context, 'after a reload', faults);
      await shoot(page, 'hall-of-fame-after-reload');
    }, profile);

    const copy = newProfile(context);
    cpSync(profile, copy, {recursive: true});
    await withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      const again = await hallOfFameAfterVisit(page, context, 'in a copied profile', faults);
      const moved = difference(again, seen.rgba, frameRateCorner);
      if (moved.count !== 0) {
        faults.push(`the copied profile's hall of fame differs in ${moved.count} pixels`);
      }
    }, copy);
    if (faults.length) throw new Error(faults.join('\n'));
  },
}];
