// Page scripts for DesktopClient.eval: each is the body of an async function run in a window's page.
import endpoints from '../../../app-context/endpoints.json';

/** The engine address the release build reads the world export from, and the simulator's stand-in. */
const liveEngine = `wss://${endpoints.liveGameHost}/api/v1/session`;
export const localEngine = `ws://${endpoints.localEngine}/api/v1/session`;

/**
 * The release build knows only the live game's address, so the page's WebSockets to it are sent to the
 * simulator on the local engine port (which the page's content policy allows) instead. Nothing leaves the
 * machine, and everything past the address is the client's own.
 */
export const engineOnLoopback = `
  const Platform = window.WebSocket;
  window.WebSocket = class extends Platform {
    constructor(url, protocols) {
      super(String(url) === ${JSON.stringify(liveEngine)} ? ${JSON.stringify(localEngine)} : url, protocols);
    }
  };
  return true;`;

/** Clicks the first button whose text (or accessible name) is `name`, inside `scope`; false when none. */
export const click = (name: string, scope = 'document') =>
  `const found = Array.from((${scope}).querySelectorAll('button')).find((b) => b.textContent === ${JSON.stringify(name)} || b.getAttribute('aria-label') === ${JSON.stringify(name)});
  if (!found) return false;
  found.click();
  return true;`;

/** The text of every element matching `selector`. */
export const texts = (selector: string) =>
  `return Array.from(document.querySelectorAll(${JSON.stringify(selector)}), (e) => e.textContent);`;

/** Sets a React-controlled field to `value` the way typing does; false when there is no such field. */
export const fill = (selector: string, value: string) =>
  `const field = document.querySelector(${JSON.stringify(selector)});
  if (!field) return false;
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, ${JSON.stringify(value)});
  field.dispatchEvent(new Event('input', { bubbles: true }));
  return true;`;

/** Presses Enter in the element `selector`. */
export const pressEnter = (selector: string) =>
  `document.querySelector(${JSON.stringify(selector)}).dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  return true;`;

/** The game text of the first character window. */
export const gameText = `return document.querySelector('section.pane .term')?.textContent ?? '';`;

/** Where the first element matching `selector` is in its window's pixels, rounded outward to whole pixels. */
export const boxInWindow = (selector: string) =>
  `const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
  const s = devicePixelRatio;
  return { left: Math.floor(r.left * s), top: Math.floor(r.top * s), right: Math.ceil(r.right * s), bottom: Math.ceil(r.bottom * s) };`;
