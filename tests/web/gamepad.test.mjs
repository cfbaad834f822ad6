// A game controller in the browser's standard layout plays as the desktop's pad does: the d-pad
// and the left stick are the arrows, A Enter, B Esc, Start P, Back F1, the shoulders Shift+Tab
// and Tab. The pad is the page's own, its buttons pressed by the test.
import {canvasPixels, difference, eventually, expectFrame, openGame, shoot, sleep, storedFiles,
        withBrowser} from './page.mjs';

// One connected pad in the standard layout, at globalThis.testPad, for the page to poll.
function plugInPad() {
  const pad = {
    index: 0, id: 'Test pad (STANDARD GAMEPAD)', connected: true, mapping: 'standard',
    timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  globalThis.testPad = pad;
  Object.defineProperty(Navigator.prototype, 'getGamepads',
                        {value: () => [pad, null, null, null], configurable: true});
}

// The standard layout's numbers.
const button = {A: 0, B: 1, LB: 4, RB: 5, Back: 8, Start: 9, up: 12};

// Held for a few of the page's frames, then let go for as many: one press.
async function press(page, name) {
  await page.evaluate(i => testPad.buttons[i] = {pressed: true, touched: true, value: 1},
                      button[name]);
  await sleep(100);
  await page.evaluate(i => testPad.buttons[i] = {pressed: false, touched: false, value: 0},
                      button[name]);
  await sleep(100);
}

async function pushStick(page, x, y) {
  await page.evaluate((x, y) => testPad.axes = [x, y, 0, 0], x, y);
  await sleep(100);
}

// From the help a first visit shows: each row's presses, then the desktop's frame of the keys.
const menuPresses = [
  {presses: ['B'], frame: 'en-menu', as: 'Escape'},
  {presses: ['RB', 'RB', 'RB', 'RB'], frame: 'en-menu-hall-of-fame-focused', as: 'Tab'},
  {presses: ['RB', 'LB'], frame: 'en-menu-hall-of-fame-focused', as: 'Tab, Shift+Tab'},
  {presses: ['Back'], frame: 'en-help', as: 'F1'},
];

export const tests = [
  {
    name: 'the pad steps through the screens as the keys do',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en', before: plugInPad});
      await expectFrame(page, context, ['en-help']);
      for (const {presses, frame, as} of menuPresses) {
        for (const name of presses) await press(page, name);
        await expectFrame(page, context, [frame]).catch(error => {
          throw new Error(`${presses.join(', ')} (as ${as}): ${error.message}`);
        });
      }
      if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    }),
  },
  {
    name: 'a game played on the pad alone: started, steered, paused, ended, named',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en', before: plugInPad});
      await press(page, 'B');
      await expectFrame(page, context, ['en-menu']);
      await press(page, 'A');
      await sleep(300);
      // The stick up sends the snake into the top wall, five steps of 200 ms away; paused at
      // once, it stays where it is.
      await pushStick(page, 0, -1);
      await pushStick(page, 0, 0);
      await press(page, 'Start');
      const paused = await canvasPixels(page);
      await sleep(1500);
      const later = difference(await canvasPixels(page), paused.rgba);
      await shoot(page, 'pad-paused');
      if (later.count !== 0) {
        throw new Error(`paused, the game moved on: ${later.count} pixels in ${later.box}`);
      }
      await press(page, 'Start');
      await sleep(2500);
      await shoot(page, 'pad-crashed');
      await press(page, 'A');  // the message, then the name entry
      await press(page, 'A');
      await eventually(async () => {
        const results = (await storedFiles(page))['/lapinor/player/system/hiscores.dat'];
        return results && /\r\n\d+\r\n\d+\r\n$/.test(results.toString('latin1'))
                   ? null
                   : `the kept hall of fame holds ${results && results.toString('latin1')}`;
      });
      if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    }),
  },
];
