import { act, useLayoutEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import { normalizeTheme, useTheme, type ThemeName } from './theme';

let rendered: Rendered | undefined;
let themeNow: ThemeName;
let setTheme: (theme: ThemeName) => void;

function report(theme: ThemeName, setter: (theme: ThemeName) => void) {
  themeNow = theme;
  setTheme = setter;
}

function Probe() {
  const [theme, setter] = useTheme();
  useLayoutEffect(() => report(theme, setter));
  return null;
}

const attribute = () => document.documentElement.getAttribute('data-theme');
const stored = () => localStorage.getItem('theme');

beforeEach(() => {
  localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
});

describe('theme names', () => {
  it.each([
    ['system', 'system'],
    ['dark', 'dark'],
    ['light', 'light'],
    ['forgebound', 'forgebound'],
    ['gilded-parchment', 'gilded-parchment'],
    ['Dark', 'system'],
    ['gilded parchment', 'system'],
    ['', 'system'],
    [null, 'system'],
    [1, 'system'],
    [['dark'], 'system'],
  ])('%j is %j', (value, theme) => {
    expect(normalizeTheme(value)).toBe(theme);
  });
});

describe("a window's theme", () => {
  it.each<[string | null, ThemeName, string | null]>([
    [null, 'system', null],
    ['"dark"', 'dark', 'dark'],
    ['"gilded-parchment"', 'gilded-parchment', 'gilded-parchment'],
    ['"Dark"', 'system', null],
    ['{"theme":"dark"}', 'system', null],
    ['dark', 'system', null],
  ])('stored as %s is applied as %s and written back', (text, theme, shown) => {
    document.documentElement.setAttribute('data-theme', 'light');
    if (text !== null) localStorage.setItem('theme', text);
    rendered = renderInPage(<Probe />);
    expect(themeNow).toBe(theme);
    expect(attribute()).toBe(shown);
    expect(stored()).toBe(JSON.stringify(theme));
  });

  it('changes when set, and "system" removes the attribute again', () => {
    rendered = renderInPage(<Probe />);
    act(() => setTheme('forgebound'));
    expect([attribute(), stored()]).toEqual(['forgebound', '"forgebound"']);
    act(() => setTheme('system'));
    expect([attribute(), stored()]).toEqual([null, '"system"']);
  });

  it('follows a change another window makes, checking the stored name', () => {
    rendered = renderInPage(<Probe />);
    const otherWindowStores = (text: string) =>
      act(() => {
        localStorage.setItem('theme', text);
        window.dispatchEvent(new StorageEvent('storage', { key: 'varnholt-new-client:theme' }));
      });

    otherWindowStores('"light"');
    expect([themeNow, attribute()]).toEqual(['light', 'light']);
    otherWindowStores('"Forgebound"');
    expect([themeNow, attribute(), stored()]).toEqual(['system', null, '"system"']);
  });

  it('never stores a theme it followed, which would put back an older choice another window replaced', () => {
    rendered = renderInPage(<Probe />);
    const changed = () => new StorageEvent('storage', { key: 'varnholt-new-client:theme' });
    // A busy window handles the change to "forgebound" and renders it only after the next one was stored.
    act(() => {
      localStorage.setItem('theme', '"forgebound"');
      window.dispatchEvent(changed());
      localStorage.setItem('theme', '"light"');
    });
    expect([themeNow, stored()]).toEqual(['forgebound', '"light"']);
    act(() => window.dispatchEvent(changed()));
    expect([themeNow, attribute(), stored()]).toEqual(['light', 'light', '"light"']);
  });
});
