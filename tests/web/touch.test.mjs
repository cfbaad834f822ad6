// The page on phones and tablets: taps work what clicks work, swipes steer, the page's own
// buttons stand beside the frame, a phone's keyboard types the name, and turning the phone keeps
// the game. And on every screen, touch or not, no page button lies over a game being played.
import {eventually, openGame, shoot, sleep, storedFiles, withBrowser} from './page.mjs';

const Screen = {playing: 0, paused: 1, menu: 2, help: 3, message: 5, nameEntry: 6,
                hallOfFame: 7};
const Key = {back: 27, left: 37, up: 38, right: 39, down: 40, pause: 80, help: 112};
const keyDown = 0, keyUp = 1;

const screenShown = page => page.evaluate(() => Module.lapinorPage.screen());

async function expectScreen(page, screen, what, timeout = 5000) {
  await eventually(async () => {
    const shown = await screenShown(page);
    return shown === screen ? null : `${what}: the game shows screen ${shown}, not ${screen}`;
  }, timeout);
}

// Where the 601 x 401 frame lies on the page, in CSS pixels: the canvas's box, and the game's
// letterbox inside it.
function frameOnPage(page) {
  return page.evaluate(() => {
    const canvas = Module.lapinorPage.canvas;
    const box = canvas.getBoundingClientRect();
    const fit = Math.min(canvas.width / 601, canvas.height / 401);
    const ratio = canvas.width / box.width;
    const left = box.left + Math.round((canvas.width - 601 * fit) / 2) / ratio;
    const top = box.top + Math.round((canvas.height - 401 * fit) / 2) / ratio;
    return {left, top, right: left + 601 * fit / ratio, bottom: top + 401 * fit / ratio};
  });
}

// Where a point of the frame is on the page: the middle of its pixel.
async function framePoint(page, x, y) {
  const frame = await frameOnPage(page);
  const scale = (frame.right - frame.left) / 601;
  return [frame.left + (x + 0.5) * scale, frame.top + (y + 0.5) * scale];
}

async function tap(page, x, y) {
  await page.touchscreen.tap(...await framePoint(page, x, y));
  await sleep(150);
}

// A finger from [x, y] (page pixels) `dx`, `dy` on, in steps, then held `hold` ms and lifted.
async function swipe(page, [x, y], dx, dy, hold = 0) {
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= 5; ++step) {
    await page.touchscreen.touchMove(x + dx * step / 5, y + dy * step / 5);
  }
  if (hold) await sleep(hold);
  await page.touchscreen.touchEnd();
}

// Every key event the page hands the game from now on, as [kind, key].
async function recordKeys(page) {
  await page.evaluate(() => {
    const events = Module.lapinorPage.events;
    const push = events.push.bind(events);
    globalThis.keysSeen = [];
    events.push = (...items) => {
      for (const item of items) if (item[0] <= 1) keysSeen.push([item[0], item[1]]);
      return push(...items);
    };
  });
}
const keysSince = async (page, from) =>
  (await page.evaluate(() => keysSeen)).slice(from);

async function press(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await sleep(150);
}

// The page's own buttons shown now whose rectangles meet the frame's, by their text.
async function buttonsOverFrame(page) {
  return page.evaluate(frame => {
    const over = [];
    for (const button of document.querySelectorAll('button, label')) {
      const r = button.getBoundingClientRect();
      const style = getComputedStyle(button);
      if (r.width === 0 || style.visibility === 'hidden') continue;
      if (r.left < frame.right && frame.left < r.right && r.top < frame.bottom &&
          frame.top < r.bottom) {
        over.push(`${button.textContent.trim() || button.id} at ${Math.round(r.left)},${
            Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}`);
      }
    }
    return over;
  }, await frameOnPage(page));
}

// Nothing of the page moved or zoomed under the finger.
async function expectNothingScrolled(page) {
  const moved = await page.evaluate(() => [scrollX, scrollY, document.body.scrollTop,
                                           visualViewport.scale]);
  if (moved.join() !== '0,0,0,1') throw new Error(`the page scrolled or zoomed: ${moved}`);
}

const phones = [
  {width: 390, height: 844, scale: 3},
  {width: 844, height: 390, scale: 3},
  {width: 1024, height: 768, scale: 2},
];

// Start, steer, pause, help, turn the device, lose, type a Russian name on the screen keyboard.
const gamesByTouch = phones.map(({width, height, scale}) => ({
  name: `a game played by touch alone at ${width}x${height}, pixel ratio ${scale}`,
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {lang: 'en', width, height, scale, touch: true});
    await expectScreen(page, Screen.help, 'the first start');
    await shoot(page, `touch-help-${width}x${height}`);
    await tap(page, 480, 370);  // the help's "back to the menu"
    await expectScreen(page, Screen.menu, 'a tap on the help\'s button');
    await recordKeys(page);

    // A swipe over "New game" steers; it presses nothing.
    const [newGameX, newGameY] = await framePoint(page, 300, 140);
    await swipe(page, [newGameX, newGameY], 0, 60);
    await sleep(300);
    if ((await screenShown(page)) !== Screen.menu) throw new Error('a swipe pressed a button');
    let seen = await keysSince(page, 0);
    if (JSON.stringify(seen) !== JSON.stringify([[keyDown, Key.down], [keyUp, Key.down]])) {
      throw new Error(`a swipe down gave the keys ${JSON.stringify(seen)}`);
    }

    await tap(page, 300, 140);  // "New game"
    await expectScreen(page, Screen.playing, 'a tap on "New game"');
    const over = await buttonsOverFrame(page);
    if (over.length) throw new Error(`page buttons over the game: ${over.join('; ')}`);
    await shoot(page, `touch-playing-${width}x${height}`);

    // The page's own keys: pause and on, help, back to the menu, back to the game.
    await press(page, '[data-key="80"]');
    await expectScreen(page, Screen.paused, 'the pause button');
    await press(page, '[data-key="80"]');
    await expectScreen(page, Screen.playing, 'the pause button again');
    await press(page, '[data-key="112"]');
    await expectScreen(page, Screen.help, 'the help button');
    await press(page, '[data-key="27"]');
    await expectScreen(page, Screen.menu, 'the back button on the help');
    await press(page, '[data-key="27"]');
    await expectScreen(page, Screen.playing, 'the back button on the menu');

    // Turned mid-game: the game goes on where it was (paused at most), laid out anew.
    await page.setViewport({width: height, height: width, deviceScaleFactor: scale,
                            hasTouch: true, isMobile: true});
    await sleep(300);
    const turned = await screenShown(page);
    if (turned !== Screen.playing && turned !== Screen.paused) {
      throw new Error(`turning the device left screen ${turned}`);
    }
    const overTurned = await buttonsOverFrame(page);
    if (overTurned.length) throw new Error(`turned, buttons over the game: ${overTurned}`);
    await shoot(page, `touch-turned-${height}x${width}`);
    await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: true,
                            isMobile: true});
    await sleep(200);
    if (turned === Screen.paused) await press(page, '[data-key="80"]');

    // Left: the arrow is down from the swipe to the lifted finger (the game refuses to turn the
    // snake back onto itself, as it does the key).
    let from = (await keysSince(page, 0)).length;
    await swipe(page, await framePoint(page, 400, 200), -80, 0);
    seen = await keysSince(page, from);
    if (JSON.stringify(seen) !== JSON.stringify([[keyDown, Key.left], [keyUp, Key.left]])) {
      throw new Error(`a swipe left gave ${JSON.stringify(seen)}`);
    }
    await expectNothingScrolled(page);

    // Down, the finger kept down: the arrow stays down, as a held key hurries the snake, into
    // the bottom wall. Started beside the frame, where the controls are: a swipe counts anywhere.
    const free = await page.evaluate(() => {
      const r = document.getElementById('controls').getBoundingClientRect();
      return [r.left + 4, r.top + 4];
    });
    from = (await keysSince(page, 0)).length;
    await page.touchscreen.touchStart(free[0], free[1]);
    await page.touchscreen.touchMove(free[0], free[1] + 40);
    await sleep(200);
    seen = await keysSince(page, from);
    if (JSON.stringify(seen) !== JSON.stringify([[keyDown, Key.down]])) {
      throw new Error(`a finger held after a swipe down gave ${JSON.stringify(seen)}`);
    }
    await expectScreen(page, Screen.message, 'the snake steered into the wall', 20000);
    await page.touchscreen.touchEnd();
    seen = await keysSince(page, from);
    if (JSON.stringify(seen) !== JSON.stringify([[keyDown, Key.down], [keyUp, Key.down]])) {
      throw new Error(`the lifted finger gave ${JSON.stringify(seen)}`);
    }

    // The name, typed on the phone's keyboard.
    await tap(page, 290, 250);  // the message's "OK"
    await expectScreen(page, Screen.nameEntry, 'a tap on the message\'s OK');
    await eventually(async () => (await page.evaluate(() => document.activeElement.id)) ===
                                  'typing' ? null : 'the name entry opened no keyboard');
    // The keyboard's Backspace takes from the input what it holds, and the game's name with it.
    for (let i = 0; i < 20; ++i) await page.evaluate(() => document.execCommand('delete'));
    await page.keyboard.sendCharacter('Аня');
    await sleep(200);
    await shoot(page, `touch-name-${width}x${height}`);
    await tap(page, 427, 250);  // the name entry's "OK"
    await expectScreen(page, Screen.hallOfFame, 'a tap on the name entry\'s OK');
    if ((await page.evaluate(() => document.activeElement.id)) === 'typing') {
      throw new Error('the keyboard stayed open after the name entry');
    }
    const stored = (await storedFiles(page))['/lapinor/player/system/hiscores.dat'];
    const name = Buffer.from('\r\n\xC0\xED\xFF\r\n', 'latin1');  // "Аня" in Windows-1251
    if (!stored || !stored.includes(name)) {
      throw new Error(`the stored hall of fame holds ${JSON.stringify(stored?.toString('latin1'))}`);
    }
    await expectNothingScrolled(page);
    if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
  }),
}));

// The page's buttons stand clear of a game being played on every screen: touch screens lay them
// beside the frame, and elsewhere they step aside where they would lie over it.
const everySize = [
  {width: 601, height: 401, scale: 1}, {width: 450, height: 300, scale: 1},
  {width: 1920, height: 1080, scale: 1}, {width: 700, height: 500, scale: 2},
  {width: 1366, height: 768, scale: 1},
  ...phones.map(size => ({...size, touch: true})),
  {width: 601, height: 401, scale: 1, touch: true},
];

export const tests = [
  ...gamesByTouch,
  {
    name: 'no page button over a game being played, at any size, touch or not',
    run: context => withBrowser(context, async browser => {
      const faults = [];
      for (const size of everySize) {
        const page = await openGame(browser, context, {lang: 'en', ...size});
        // The help on the first start, the menu after.
        await eventually(async () => [Screen.help, Screen.menu].includes(await screenShown(page))
                                     ? null : 'neither the help nor the menu');
        if ((await screenShown(page)) === Screen.help) await page.keyboard.press('Escape');
        await expectScreen(page, Screen.menu, 'Escape on the help');
        await page.keyboard.press('Enter');
        await expectScreen(page, Screen.playing, 'Enter on the menu');
        const over = await buttonsOverFrame(page);
        if (over.length) faults.push(`${JSON.stringify(size)}: ${over.join('; ')}`);
        await page.keyboard.press('p');
        await expectScreen(page, Screen.paused, 'P while playing');
        const overPaused = await buttonsOverFrame(page);
        if (overPaused.length) faults.push(`${JSON.stringify(size)} paused: ${overPaused}`);
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await expectScreen(page, Screen.menu, 'Escape twice from the pause');
        // Back on a menu the buttons are there to be used.
        const shown = await page.evaluate(() =>
          getComputedStyle(document.getElementById('show-levels')).visibility);
        if (shown !== 'visible') faults.push(`${JSON.stringify(size)}: Levels hidden on the menu`);
        await page.close();
      }
      if (faults.length) throw new Error(faults.join('\n'));
    }),
  },
  {
    name: 'the arrows on the screen hold their key, and are kept for the next visit',
    run: context => withBrowser(context, async browser => {
      const phone = {lang: 'en', width: 390, height: 844, scale: 3, touch: true};
      let page = await openGame(browser, context, phone);
      if (await page.$eval('#cross', cross => !cross.hidden)) {
        throw new Error('the arrows are shown before the player asked for them');
      }
      await press(page, '#cross-switch');
      await recordKeys(page);
      const box = await (await page.$('[data-hold="39"]')).boundingBox();
      await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
      await sleep(200);
      const held = await keysSince(page, 0);
      await page.touchscreen.touchEnd();
      await sleep(100);
      const all = await keysSince(page, 0);
      if (JSON.stringify(held) !== JSON.stringify([[keyDown, Key.right]]) ||
          JSON.stringify(all) !== JSON.stringify([[keyDown, Key.right], [keyUp, Key.right]])) {
        throw new Error(`the right arrow gave ${JSON.stringify(held)}, then ${JSON.stringify(all)}`);
      }
      const over = await page.evaluate(() => {
        const frame = Module.lapinorPage.canvas.getBoundingClientRect();
        const cross = document.getElementById('cross').getBoundingClientRect();
        return cross.top < frame.bottom && frame.top < cross.bottom;
      });
      if (over) throw new Error('the arrows lie over the frame');
      await shoot(page, 'touch-arrows-390x844');
      await page.close();
      page = await openGame(browser, context, phone);
      if (await page.$eval('#cross', cross => cross.hidden)) {
        throw new Error('the arrows were not kept for the next visit');
      }
    }),
  },
  {
    name: 'installable on a home screen: any orientation, shaped and iPhone icons',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en', width: 390, height: 844,
                                                     scale: 3, touch: true});
      const found = await page.evaluate(async () => {
        const manifest = await (await fetch('manifest.webmanifest')).json();
        const maskable = manifest.icons.filter(icon => icon.purpose === 'maskable');
        const apple = document.querySelector('link[rel=apple-touch-icon]').href;
        // A shaped icon is opaque to its corners: the phone cuts it, nothing shows through.
        const corners = [];
        for (const src of [...maskable.map(icon => icon.src), apple]) {
          const image = await createImageBitmap(await (await fetch(src)).blob());
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          corners.push(context.getImageData(0, 0, 1, 1).data[3]);
        }
        return {orientation: manifest.orientation, display: manifest.display,
                maskable: maskable.map(icon => icon.sizes), corners};
      });
      if (found.orientation !== 'any' || found.display !== 'fullscreen' ||
          found.maskable.join() !== '192x192,512x512' || found.corners.some(a => a !== 255)) {
        throw new Error(`the page installs as ${JSON.stringify(found)}`);
      }
    }),
  },
];
