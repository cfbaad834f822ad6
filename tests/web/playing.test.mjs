// A game played on the page: a name typed on a Russian keyboard reaches the hall of fame in the
// game's own encoding, and a hidden page holds the game still as a minimised window does.
import {canvasPixels, eventually, expectFrame, openGame, shoot, sleep, storedFiles,
        withBrowser} from './page.mjs';

// A new game from the menu with the snake sent up: it meets the top wall five steps of 200 ms
// later.
async function startIntoTopWall(page, context) {
  await page.keyboard.press('Escape');
  await expectFrame(page, context, ['en-menu']);
  await page.keyboard.press('Enter');
  await sleep(300);
  await page.keyboard.press('ArrowUp');
}

// The message that ends a game: a black box in the middle of the board.
function crashMessageShown(frame) {
  let black = 0;
  let all = 0;
  for (let y = 130; y < 220; y += 3) {
    for (let x = 160; x < 440; x += 3) {
      const i = 4 * (y * frame.width + x);
      if (!frame.rgba[i] && !frame.rgba[i + 1] && !frame.rgba[i + 2]) ++black;
      ++all;
    }
  }
  return black > all * 0.8;
}

// Keys of a Russian layout: where each letter is, and whether Shift makes it.
const russianName = [
  {code: 'Semicolon', key: 'Ж', shift: true}, {code: 'KeyJ', key: 'о'},
  {code: 'KeyH', key: 'р'}, {code: 'KeyF', key: 'а'}, {code: 'Space', key: ' '},
  {code: 'Backquote', key: 'Ё', shift: true}, {code: 'Semicolon', key: 'ж'},
];
// The same name in Windows-1251, as the desktop keeps it.
const russianNameBytes = Buffer.from([0xc6, 0xee, 0xf0, 0xe0, 0x20, 0xa8, 0xe6]);

async function typeOnRussianLayout(page, keys) {
  const input = await page.createCDPSession();
  for (const {code, key, shift} of keys) {
    const modifiers = shift ? 8 : 0;
    await input.send('Input.dispatchKeyEvent',
                     {type: 'keyDown', code, key, text: key, unmodifiedText: key, modifiers});
    await input.send('Input.dispatchKeyEvent', {type: 'keyUp', code, key, modifiers});
  }
  await input.detach();
}

// The page's document hidden or shown as the browser does it for a tab put behind another.
function setHidden(page, hidden) {
  return page.evaluate(hidden => {
    Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
    Object.defineProperty(document, 'visibilityState',
                          {value: hidden ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

export const tests = [
  {
    name: 'a name typed on a Russian keyboard is kept in Windows-1251',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      await startIntoTopWall(page, context);
      await sleep(2500);
      await page.keyboard.press('Enter');  // the message, then the name entry
      await sleep(300);
      for (let i = 0; i < 20; ++i) await page.keyboard.press('Backspace');
      await typeOnRussianLayout(page, russianName);
      await shoot(page, 'russian-name-entry');
      await page.keyboard.press('Enter');
      const named = Buffer.concat([Buffer.from('\r\n'), russianNameBytes, Buffer.from('\r\n')]);
      await eventually(async () => {
        const files = await storedFiles(page);
        const faults = [];
        for (const name of ['hiscores.dat', 'settings.dat']) {
          const bytes = files[`/lapinor/player/system/${name}`];
          if (!bytes || !bytes.includes(named)) {
            faults.push(`the kept ${name} holds ${bytes && bytes.toString('hex')}`);
          }
        }
        return faults.join('; ');
      });
      await shoot(page, 'russian-name-hall-of-fame');
      if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    }),
  },
  {
    name: 'a hidden page holds the game still',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      await startIntoTopWall(page, context);
      await setHidden(page, true);
      await sleep(2500);
      await setHidden(page, false);
      await sleep(100);
      await shoot(page, 'shown-again');
      if (crashMessageShown(await canvasPixels(page))) {
        throw new Error('the game went on while the page was hidden: the snake met the wall');
      }
      // Shown again, the game goes on to the wall.
      await sleep(2000);
      await shoot(page, 'crashed-after-shown');
      if (!crashMessageShown(await canvasPixels(page))) {
        throw new Error('shown again, the game did not go on');
      }
      if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    }),
  },
];
