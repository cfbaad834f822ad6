// The keys the game uses are the game's while it has the focus: on a page taller than the window
// they neither scroll it nor take the focus away, and their defaults are prevented (headless
// Chromium has no reload key of its own: F5's prevented default is what keeps a browser that has
// one from reloading). The keys the game does not use keep their browser meaning.
import {openGame, sleep, withBrowser} from './page.mjs';

// Each key, with the keys held down while it is pressed, and whose it is.
const keys = [
  ...['ArrowDown', 'ArrowUp', 'ArrowRight', 'ArrowLeft', 'Space', 'Tab', 'F1', 'F2', 'F5']
         .map(key => ({key, game: true})),
  {key: 'PageDown', game: false},  // scrolls: the page can be seen to scroll
  {key: 'F12', game: false},  // the developer tools
  {key: 'F6', game: false},  // the address bar
  {key: 'F3', game: false},  // find
  {key: 'KeyL', held: ['Control'], game: false},
  {key: 'KeyT', held: ['Control'], game: false},
  {key: 'F11', game: true},  // last: the whole screen changes the window
];

// Taller than the window, at the top, and the default of each key as the page left it, seen after
// the page's own handler.
function makeScrollableAndWatch() {
  for (const element of [document.documentElement, document.body]) {
    element.style.overflow = 'visible';
    element.style.height = 'auto';
  }
  const tall = document.createElement('div');
  tall.style.height = `${4 * innerHeight}px`;
  document.body.appendChild(tall);
  scrollTo(0, 0);
  globalThis.keyDefaults = [];
  addEventListener('keydown',
                   e => keyDefaults.push({code: e.code, prevented: e.defaultPrevented}));
}

export const tests = [{
  name: "the game's keys neither scroll nor move the focus; the others are the browser's",
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en'});
    await page.evaluate(makeScrollableAndWatch);
    const faults = [];
    for (const {key, held = [], game} of keys) {
      const name = [...held, key].join('+');
      await page.evaluate(() => keyDefaults.length = 0);
      for (const modifier of held) await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      for (const modifier of [...held].reverse()) await page.keyboard.up(modifier);
      await sleep(200);
      const seen = await page.evaluate(() => ({
        scrolled: scrollY, focused: document.activeElement === Module.lapinorPage.canvas,
        defaults: keyDefaults,
      }));
      const pressed = seen.defaults.find(e => e.code === key);
      if (!pressed) {
        faults.push(`${name}: the page saw no keydown`);
      } else if (pressed.prevented !== game) {
        faults.push(`${name}: its default is ${pressed.prevented ? '' : 'not '}prevented`);
      }
      if (game && seen.scrolled !== 0) {
        faults.push(`${name}: the page scrolled to ${seen.scrolled}`);
      }
      if (game && !seen.focused) faults.push(`${name}: the game lost the focus`);
      if (key === 'PageDown' && seen.scrolled === 0) {
        faults.push('PageDown: the page did not scroll');
      }
      await page.evaluate(() => scrollTo(0, 0));
    }
    if (page.problems.length) faults.push(`console: ${page.problems.join(' | ')}`);
    if (faults.length) throw new Error(faults.join('\n'));
  }),
}];
