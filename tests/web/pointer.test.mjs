// Clicks land on the button under them at any viewport and pixel ratio: the frame is drawn
// letterboxed into the canvas, and a click is mapped back through the same box.
import {expectFrame, openGame, shoot, withBrowser} from './page.mjs';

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

export const tests = [
  ...clicksAtSizes,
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
