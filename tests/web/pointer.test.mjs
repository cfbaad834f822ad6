// Clicks land on the button under them at any viewport and pixel ratio: the frame is drawn
// letterboxed into the canvas, and a click is mapped back through the same box.
import {expectFrame, openGame, shoot, sleep, storedFiles, withBrowser} from './page.mjs';

// Where a point of the 601 x 401 frame is on the page, in CSS pixels, as the game letterboxes it.
function pagePoint(width, height, scale, x, y) {
  const canvasWidth = Math.round(width * scale);
  const canvasHeight = Math.round(height * scale);
  const fit = Math.min(canvasWidth / 601, canvasHeight / 401);
  const left = Math.round((canvasWidth - 601 * fit) / 2);
  const top = Math.round((canvasHeight - 401 * fit) / 2);
  return [(left + (x + 0.5) * fit) / scale, (top + (y + 0.5) * fit) / scale];
}

const sizes = [
  {width: 450, height: 300, scale: 1},
  {width: 1920, height: 1080, scale: 1},
  {width: 700, height: 500, scale: 2},
];

const clicksAtSizes = sizes.map(({width, height, scale}) => ({
  name: `clicks at ${width}x${height}, pixel ratio ${scale}`,
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en', width, height, scale});
    await page.keyboard.press('Escape');
    await shoot(page, `menu-${width}x${height}x${scale}`);
    // Between "Help" (220..259) and "Hall of fame" (270..309): nothing there to press. Then two
    // frame pixels inside the top of "Settings" (170..209).
    await page.mouse.click(...pagePoint(width, height, scale, 300, 265));
    await page.mouse.click(...pagePoint(width, height, scale, 300, 172));
    await new Promise(done => setTimeout(done, 300));
    await shoot(page, `settings-${width}x${height}x${scale}`);
    // Seen at the frame's own size, the screen is the settings, no item highlighted.
    await page.setViewport({width: 601, height: 401, deviceScaleFactor: 1});
    await expectFrame(page, context, ['en-settings-caret-off', 'en-settings-caret-on']);
  }),
}));

// Moves the pointer about over a button until it is drawn lit, at `spot` inside it and clear of
// its caption: the screen that has it is up, and the game has seen the pointer on it (the game
// lights what the pointer last moved onto, as a player's hand on the mouse keeps moving it).
async function pointAtLit(page, [x, y], spot, fill, timeout = 8000) {
  const want = [fill & 0xFF, (fill >> 8) & 0xFF, fill >> 16];  // the layout's colours are BGR
  for (let moves = 0, until = Date.now() + timeout; Date.now() < until; await sleep(50)) {
    await page.mouse.move(x + 0.5 + (++moves & 1), y + 0.5);
    const seen = await page.evaluate(([sx, sy]) => [...Module.lapinorPage.canvas.getContext('2d')
                                                        .getImageData(sx, sy, 1, 1).data], spot);
    if (want.every((value, i) => seen[i] === value)) return;
  }
  await shoot(page, 'no-lit-button');
  throw new Error(`no lit button at ${x},${y} after ${timeout} ms`);
}

export const tests = [
  ...clicksAtSizes,
  {
    // The snake is steered and the name typed from the keyboard; everything else is clicked.
    name: 'a game played by the mouse to a result in the hall of fame',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      await page.mouse.click(480.5, 370.5);  // the help's "back to the menu"
      await expectFrame(page, context, ['en-menu']);
      await page.mouse.click(300.5, 140.5);  // "New game": the snake runs into the right wall
      await pointAtLit(page, [290, 250], [233, 266], 0xBD7C37);  // the message's "OK"
      await page.mouse.click(290.5, 250.5);
      await pointAtLit(page, [427, 250], [408, 272], 0xBD7C37);  // the name entry's "OK"
      for (let i = 0; i < 20; ++i) await page.keyboard.press('Backspace');
      await page.keyboard.type('Mia Mouse');
      await page.mouse.click(427.5, 250.5);
      await pointAtLit(page, [300, 350], [204, 367], 0xBD7C37);  // the hall of fame's "OK"
      await shoot(page, 'hall-of-fame-by-mouse');
      const stored = (await storedFiles(page))['/lapinor/player/system/hiscores.dat'];
      const results = stored ? stored.toString('latin1') : '';
      if (!results.includes('\r\nMia Mouse\r\n')) {
        throw new Error(`the stored hall of fame holds ${JSON.stringify(results)}`);
      }
      if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    }),
  },
  {
    // The page's own buttons stand in the bottom right corner, where the help has its own.
    name: 'a click on the lower right of the help\'s "back to the menu" button',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'ru'});
      await expectFrame(page, context, ['ru-help']);
      await page.mouse.click(...pagePoint(601, 401, 1, 540, 380));
      await expectFrame(page, context, ['ru-menu']).catch(async error => {
        const under = await page.evaluate(() => {
          const element = document.elementFromPoint(540.5, 380.5);
          return `${element.tagName}#${element.id || element.parentElement.id}`;
        });
        throw new Error(`the click went to ${under}: ${error.message}`);
      });
    }),
  },
];
