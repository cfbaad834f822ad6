// Two tabs of the game in one browser, each with a result of its own in the hall of fame: the one
// that saves last keeps the other's result too, as two copies of the desktop game on one folder do.
import {expectFrame, openGame, sleep, withBrowser} from './page.mjs';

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

export const tests = ways.map(way => ({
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
    // What the game read at its start.
    const results = await again.evaluate(() => {
      const bytes = Module.FS.readFile('/lapinor/player/system/hiscores.dat');
      return new TextDecoder('latin1').decode(bytes);
    });
    const missing = ['Anna Tab', 'Boris Tab'].filter(name => !results.includes(`\r\n${name}\r\n`));
    if (missing.length) {
      throw new Error(`the hall of fame lost ${missing.join(' and ')}: ${JSON.stringify(results)}`);
    }
    problems.push(...again.problems);
    if (problems.length) throw new Error(`console: ${problems.join(' | ')}`);
  }),
}));
