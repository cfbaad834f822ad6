// The game's keys for the whole screen, F11 and Alt+Enter, switch the page in and out of it.
import {openGame, withBrowser} from './page.mjs';

async function toggle(page, keys) {
  for (const key of keys) await page.keyboard.down(key);
  for (const key of [...keys].reverse()) await page.keyboard.up(key);
}

const ways = [['F11'], ['AltLeft', 'Enter']];

export const tests = ways.map(keys => ({
  name: `${keys.join('+')} on and off`,
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en'});
    await page.keyboard.press('Escape');
    for (const wanted of [true, false, true, false]) {
      await toggle(page, keys);
      await page.waitForFunction(on => (document.fullscreenElement !== null) === on,
                                 {timeout: 3000}, wanted)
          .catch(() => {
            throw new Error(`${keys.join('+')} did not ${wanted ? 'enter' : 'leave'} fullscreen`);
          });
    }
    const pages = (await browser.pages()).length;
    if (pages !== 2) throw new Error(`${pages - 1} tabs open: Enter did more than go fullscreen`);
  }),
}));
