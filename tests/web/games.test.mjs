// The screens of games played on the page, the same to the pixel as the desktop's, in both
// languages: the menu and the pause during a game, the messages after the wall and after the
// snake's own body, the name entry, the hall of fame with the new result and the question after
// it. A new game starts its random numbers from the monotonic clock; the test pins that clock for
// the page at the reading the reference frames were played from, and leaves every timer that moves
// the game on real time.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {expectFrame, openGame, shoot, withBrowser} from './page.mjs';

// In WebAssembly the game reads the monotonic clock through clock_gettime, which emscripten
// answers from its _emscripten_get_now; the game's own timers read performance.now apart from it.
function pinMonotonicClock(ms) {
  Object.defineProperty(globalThis, '_emscripten_get_now',
                        {configurable: true, get: () => () => ms, set() {}});
}

// Keys handed to the page in one go: the game takes all of them before its next tick, as the
// reference frames' game does.
const keyNames = {KeyP: 'p'};
function pressTogether(page, codes) {
  return page.evaluate((codes, keyNames) => {
    for (const code of codes) {
      for (const type of ['keydown', 'keyup']) {
        Module.lapinorPage.canvas.dispatchEvent(new KeyboardEvent(
            type, {code, key: keyNames[code] || code, bubbles: true, cancelable: true}));
      }
    }
  }, codes, keyNames);
}

// Turns the snake as soon as its head shows in a cell: the page presses the key on the very
// frame that shows the step, before the game's next tick. Each cell is 25 pixels square; its
// middle is held against how it looked when this was asked.
function turnWhenHeadArrives(page, turns) {
  return page.evaluate((turns, keyNames) => {
    const lapinorPage = Module.lapinorPage;
    const canvas = lapinorPage.canvas;
    const context = canvas.getContext('2d');
    const middle = ([x, y]) => context.getImageData((x - 1) * 25 + 12, (y - 1) * 25 + 12, 1, 1).data;
    const waiting = turns.map(({cell, code}) => ({cell, code, before: [...middle(cell)]}));
    const present = lapinorPage.present;
    lapinorPage.present = function(...frame) {
      present.apply(this, frame);
      const next = waiting[0];
      if (!next) return;
      const now = middle(next.cell);
      if (next.before.every((value, i) => now[i] === value)) return;
      waiting.shift();
      for (const type of ['keydown', 'keyup']) {
        canvas.dispatchEvent(new KeyboardEvent(
            type, {code: next.code, key: keyNames[next.code] || next.code, bubbles: true}));
      }
    };
  }, turns, keyNames);
}

// Each step and the reference frame it ends on (either of several where the caret blinks). The
// snake starts at (5, 5) heading right.
const play = [
  {press: ['Escape'], frames: ['menu']},
  // A new game left for the menu before its first tick, then resumed and paused likewise.
  {together: ['Enter', 'Escape'], frames: ['menu-during-game']},
  {together: ['Enter', 'KeyP'], frames: ['paused']},
  // Sent up while paused, on again: five steps to the wall.
  {together: ['ArrowUp', 'KeyP'], frames: ['ended-at-wall']},
  {press: ['Enter', ...Array(8).fill('Backspace')], type: 'Zoe',
   frames: ['name-entry-caret-off', 'name-entry-caret-on']},
  {press: ['Enter'], frames: ['hall-of-fame-new-result']},
  {press: ['Enter'], frames: ['question']},
  // The next game starts from the same clock: the same board.
  {together: ['Enter', 'KeyP'], frames: ['paused']},
  {turns: [{cell: [5, 4], code: 'ArrowLeft'}, {cell: [4, 4], code: 'ArrowDown'}],
   together: ['ArrowUp', 'KeyP'], frames: ['ended-in-body']},
];

export const tests = [...['ru', 'en'].map(lang => ({
  name: `two games from a pinned clock, screen by screen (${lang})`,
  run: context => withBrowser(context, async browser => {
    const clock = Number(readFileSync(join(context.frames, 'pinned-clock-ms.txt'), 'utf8'));
    const page = await openGame(browser, context,
                                {lang, before: `(${pinMonotonicClock})(${clock});`});
    await expectFrame(page, context, [`${lang}-help`]);
    for (const step of play) {
      if (step.turns) await turnWhenHeadArrives(page, step.turns);
      for (const key of step.press || []) await page.keyboard.press(key);
      if (step.type) await page.keyboard.type(step.type);
      if (step.together) await pressTogether(page, step.together);
      const frames = step.frames.map(frame => `${lang}-${frame}`);
      await expectFrame(page, context, frames).catch(error => {
        throw new Error(`${frames[0]}: ${error.message}`);
      });
      await shoot(page, `game-${frames[0]}`);
    }
    if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
  }),
})), {
  // The screens above are written with the atlas the game read before its file went, and with
  // level pictures, skins and sounds the browser held between their reads.
  name: 'once started, content files hold bytes of their own or none, the browser the larger ones',
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en'});
    const look = () => page.evaluate(() => {
      const {FS} = Module;
      const found = {own: 0, held: 0, views: [], holding: []};
      const walk = path => {
        const node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) {
          for (const name of FS.readdir(path)) if (name !== '.' && name !== '..') walk(`${path}/${name}`);
        } else if (node.lapinorHeld) {
          ++found.held;
          if (node.contents) found.holding.push(path);
        } else if (node.contents instanceof Uint8Array && node.usedBytes > 0) {
          ++found.own;
          if (node.contents.buffer.byteLength !== node.usedBytes) found.views.push(path);
        }
      };
      walk('/lapinor/game');
      return {...found, atlas: FS.analyzePath('/lapinor/glyphs.dat').exists};
    });
    const check = (found, when) => {
      if (found.own < 25) throw new Error(`${when}: only ${found.own} content files hold their own bytes`);
      if (found.held < 25) throw new Error(`${when}: only ${found.held} content files are held by the browser`);
      if (found.views.length > 0) throw new Error(`${when}: still views into the download: ${found.views.join(', ')}`);
      if (found.holding.length > 0) throw new Error(`${when}: held files keep their bytes: ${found.holding.join(', ')}`);
      if (found.atlas) throw new Error(`${when}: the glyph atlas is still a file`);
    };
    const started = await look();
    check(started, 'started');
    // The content still reads: a game starts with its skin, level picture and sounds, whose
    // bytes go again once read.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.lapinorPage.screen() === 0, {timeout: 2000});
    await page.keyboard.press('ArrowDown');
    await new Promise(done => setTimeout(done, 500));
    check(await look(), 'playing');
    // A read that does not bring a held file's bytes first fails as a read, not as the page.
    const read = await page.evaluate(() => {
      const {FS} = Module;
      const stream = FS.open('/lapinor/game/levels/lev01.res', 'r');
      try {
        FS.read(stream, new Uint8Array(16), 0, 16, 0);
        return 'read';
      } catch (e) {
        return e instanceof FS.ErrnoError ? `errno ${e.errno}` : String(e);
      } finally {
        FS.close(stream);
      }
    });
    if (read !== 'errno 29') throw new Error(`a held file read without its bytes: ${read}`);
    if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    return `${started.own} content files with bytes of their own, ${started.held} held by the browser`;
  }),
}];
