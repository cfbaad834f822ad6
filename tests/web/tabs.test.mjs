// Two tabs of the game in one browser, each with a result of its own in the hall of fame: the one
// that saves last keeps the other's result too, as two copies of the desktop game on one folder do.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {eventually, expectFrame, openGame, sleep, storedFiles, waitForFrame,
        withBrowser} from './page.mjs';

// From the start to the name entry with a new result: a game straight into the top wall.
async function playToNameEntry(page, context, name) {
  await page.bringToFront();
  if (await expectFrame(page, context, ['en-help', 'en-menu']) === 'en-help') {
    await page.keyboard.press('Escape');
    await expectFrame(page, context, ['en-menu']);
  }
  await page.keyboard.press('Enter');
  await sleep(300);
  await page.keyboard.press('ArrowUp');
  await sleep(2500);
  await page.keyboard.press('Enter');  // the message, then the name entry
  await sleep(300);
  for (let i = 0; i < 20; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(name);
}

// The ways a tab goes, its result saved as it goes.
const leave = {
  // Closed with the name typed, not yet confirmed.
  closed: page => page.close(),
  // The name confirmed, the hall of fame, the question after it, and its Exit.
  exited: async page => {
    await page.bringToFront();
    for (const key of ['Enter', 'Enter', 'Tab', 'Tab', 'Space']) {
      await page.keyboard.press(key);
      await sleep(200);
    }
    await page.waitForFunction(() => document.getElementById('again').classList.contains('shown'));
  },
};

// Before the page's own script, so as to come ahead of its last write: a take-in begun as the
// page is left, when the test asks for one. That write must not wait for the take-in, which
// cannot end once the page is gone.
function takeInWhenLeft() {
  addEventListener('pagehide', () => {
    if (globalThis.takeInWhenLeft) Module.lapinorStorage.takeIn();
  });
}

// The page hidden (and so saving) the moment it next hears that another tab saved, before it
// takes that save in: what it writes then must not take the save's place.
function hideWhenOthersSave() {
  const news = Module.lapinorStorage.news;
  const takeIn = news.onmessage;
  news.onmessage = event => {
    news.onmessage = takeIn;
    document.dispatchEvent(new Event('visibilitychange'));
    takeIn(event);
  };
}

// A store of many files, for a take-in that lasts.
async function storeManyFiles() {
  const db = await new Promise(done => {
    const request = indexedDB.open('/lapinor/player');
    request.onsuccess = () => done(request.result);
  });
  const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
  const now = new Date();
  store.put({timestamp: now, mode: 0o40777}, '/lapinor/player/notes');
  for (let i = 0; i < 300; ++i) {
    store.put({timestamp: now, mode: 0o100666, contents: new Uint8Array(1)},
              `/lapinor/player/notes/${i}`);
  }
  await new Promise(done => store.transaction.oncomplete = done);
  db.close();
}

const ways = [
  {first: 'closed', second: 'closed'},
  {first: 'exited', second: 'exited'},
  {first: 'closed', takeInWhenLeft: true, second: 'exited'},
  {first: 'exited', hideWhenOthersSave: true, second: 'closed'},
];

// The hall of fame a game just opened read at its start.
function hallOfFameReadAtStart(page) {
  return page.evaluate(() => {
    const bytes = Module.FS.readFile('/lapinor/player/system/hiscores.dat');
    return new TextDecoder('latin1').decode(bytes);
  });
}

// The names of results the hall of fame's text lacks.
function missingFrom(results, names) {
  return names.filter(name => !results.includes(`\r\n${name}\r\n`));
}

const leavingTabs = ways.map(way => ({
  name: `two tabs, each with a result, ${way.first}${
      way.takeInWhenLeft ? ' as it takes in' : ''} then ${way.second}${
      way.hideWhenOthersSave ? ', hidden as it hears of the first' : ''}: both results kept`,
  run: context => withBrowser(context, async browser => {
    const a = await openGame(browser, context, {lang: 'en', before: takeInWhenLeft});
    const b = await openGame(browser, context, {lang: 'en'});
    await playToNameEntry(a, context, 'Anna Tab');
    await playToNameEntry(b, context, 'Boris Tab');
    const problems = [...a.problems, ...b.problems];
    // The other tab idle, as it is behind the one being left.
    await sleep(1000);
    if (way.takeInWhenLeft) {
      await a.evaluate(storeManyFiles);
      await a.evaluate(() => globalThis.takeInWhenLeft = true);
    }
    if (way.hideWhenOthersSave) await b.evaluate(hideWhenOthersSave);
    await leave[way.first](a);
    await sleep(500);
    await leave[way.second](b);
    await sleep(500);
    const again = await openGame(browser, context, {lang: 'en'});
    const results = await hallOfFameReadAtStart(again);
    const missing = missingFrom(results, ['Anna Tab', 'Boris Tab']);
    if (missing.length) {
      throw new Error(`the hall of fame lost ${missing.join(' and ')}: ${JSON.stringify(results)}`);
    }
    problems.push(...again.problems);
    if (problems.length) throw new Error(`console: ${problems.join(' | ')}`);
  }),
}));

// A new game's board comes from the monotonic clock; pinned at the reading the reference frames
// were played from, every tab plays their board (see games.test.mjs).
function pinMonotonicClock(ms) {
  Object.defineProperty(globalThis, '_emscripten_get_now',
                        {configurable: true, get: () => () => ms, set() {}});
}

// Keys handed to the page in one go, then `text` typed: the game takes them all before its next
// tick.
function pressTogether(page, codes, text = '') {
  return page.evaluate((codes, text) => {
    const keys = [...codes.map(code => [code, code]), ...[...text].map(letter => ['', letter])];
    for (const [code, key] of keys) {
      for (const type of ['keydown', 'keyup']) {
        Module.lapinorPage.canvas.dispatchEvent(
            new KeyboardEvent(type, {code, key, bubbles: true, cancelable: true}));
      }
    }
  }, codes, text);
}

// A game from the menu, or from the question after the last game, straight up into the top wall,
// and the name of its result typed.
async function typeNameOfResult(page, context, name) {
  await pressTogether(page, ['Enter', 'ArrowUp']);
  await waitForFrame(page, context, 'en-ended-at-wall');
  // The message, then the name entry, its last name cleared.
  await pressTogether(page, ['Enter', ...Array(20).fill('Backspace')], name);
}

// Empties the storage the game keeps its player's files in, from a page of the site that is not
// the game.
async function emptyStorage(browser, context) {
  const page = await browser.newPage();
  await page.goto(`${context.url}no-such-page`);
  await page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open('/lapinor/player');
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const emptying = db.transaction('FILE_DATA', 'readwrite');
      emptying.objectStore('FILE_DATA').clear();
      emptying.oncomplete = () => done(db.close());
      emptying.onabort = () => fail(emptying.error);
    };
  }));
  await page.close();
}

// Two tabs, in windows side by side so that both play, name a result each `apart` ms after the
// other, round after round; the storage holds every result named so far after each round, and the
// file a tab opened after both are closed reads holds them all. Five rounds fill the hall of fame:
// a game that ends at once has a place in it only while it has room.
async function nameResultsApart(browser, context, {clock, apart, rounds, first}) {
  const options = {lang: 'en', inWindow: true, before: `(${pinMonotonicClock})(${clock});`};
  const tabs = await Promise.all([0, 1].map(() => openGame(browser, context, options)));
  await Promise.all(tabs.map(tab => tab.keyboard.press('Escape')));  // past the help
  const named = [];
  for (let round = first; round < first + rounds; ++round) {
    const names = [`Anna ${round}`, `Boris ${round}`];
    await Promise.all(tabs.map((tab, i) => typeNameOfResult(tab, context, names[i])))
        .catch(error => {
          throw new Error(`round ${round}: ${error.message}`);
        });
    await Promise.all([tabs[0].keyboard.press('Enter'),
                       sleep(apart).then(() => tabs[1].keyboard.press('Enter'))]);
    named.push(...names);
    await eventually(async () => {
      const stored = (await storedFiles(tabs[0]))['/lapinor/player/system/hiscores.dat'];
      const missing = missingFrom(stored ? stored.toString('latin1') : '', named);
      if (missing.length) return `round ${round}: the storage lacks ${missing.join(', ')}`;
    });
    // The hall of fame, then the question after it, which starts the next game.
    await Promise.all(tabs.map(tab => tab.keyboard.press('Enter')));
  }
  const problems = tabs.flatMap(tab => tab.problems);
  await Promise.all(tabs.map(tab => tab.close()));
  const again = await openGame(browser, context, {lang: 'en'});
  const missing = missingFrom(await hallOfFameReadAtStart(again), named);
  if (missing.length) throw new Error(`reloaded, the hall of fame lacks ${missing.join(', ')}`);
  problems.push(...again.problems);
  await again.close();
  if (problems.length) throw new Error(`console: ${problems.join(' | ')}`);
}

const rounds = 20;
const roundsPerSession = 5;

// One session after another, each from an empty storage. One at a time: with more windows playing
// at once, headless Chromium may hold a window's animation frames back for seconds, and its game
// with them.
const namingTabs = [0, 50, 100, 300, 1000].map(apart => ({
  name: `two tabs name their results ${apart} ms apart, ${rounds} times: both kept every time`,
  run: context => withBrowser(context, async browser => {
    const clock = Number(readFileSync(join(context.frames, 'pinned-clock-ms.txt'), 'utf8'));
    for (let first = 1; first <= rounds; first += roundsPerSession) {
      await nameResultsApart(browser, context, {clock, apart, rounds: roundsPerSession, first});
      await emptyStorage(browser, context);
    }
  }),
}));

export const tests = [...leavingTabs, ...namingTabs];
