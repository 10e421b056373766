import { act, useLayoutEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LayoutSettings } from './layout';
import { defaultLayout } from './layout';
import { useMainLayout, useMainPrefs } from './mainWindowSettings';
import { defaultPrefs, type ClientPrefs } from '../foundation/prefs';
import { renderInPage, type Rendered } from '../testing/testRender';

let rendered: Rendered | undefined;
let prefsNow: ClientPrefs;
let setPrefs: (prefs: ClientPrefs) => void;
let layoutNow: LayoutSettings;
let setLayout: (change: Partial<LayoutSettings>) => void;
let renders = 0;

function report(
  [prefs, prefsSetter]: readonly [ClientPrefs, (prefs: ClientPrefs) => void],
  [layout, layoutSetter]: readonly [LayoutSettings, (change: Partial<LayoutSettings>) => void],
) {
  renders += 1;
  [prefsNow, setPrefs, layoutNow, setLayout] = [prefs, prefsSetter, layout, layoutSetter];
}

function Probe() {
  const prefs = useMainPrefs();
  const layout = useMainLayout();
  useLayoutEffect(() => report(prefs, layout));
  return null;
}

const termSize = () => document.documentElement.style.getPropertyValue('--term-size');
const otherWindowChanges = (key: string, value: unknown) =>
  act(() => {
    localStorage.setItem(key.replace('varnholt-new-client:', ''), JSON.stringify(value));
    window.dispatchEvent(new StorageEvent('storage', { key }));
  });

beforeEach(() => {
  localStorage.clear();
  document.documentElement.style.removeProperty('--term-size');
  renders = 0;
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  localStorage.clear();
});

describe("the main window's preferences", () => {
  it('start from storage and set the game text size of the document', () => {
    localStorage.setItem('prefs.v1', JSON.stringify({ fontSize: 18, buildMode: true }));
    rendered = renderInPage(<Probe />);
    expect(prefsNow).toStrictEqual({ ...defaultPrefs, fontSize: 18, buildMode: true });
    expect(termSize()).toBe('18px');
  });

  it('check, keep and save a new record, and tell this window', () => {
    rendered = renderInPage(<Probe />);
    const heard = vi.fn();
    window.addEventListener('mud-prefs', heard);

    const unchecked = { ...prefsNow, fontSize: 20, separator: 'ab', alertVolume: -3 };
    act(() => setPrefs(unchecked));

    window.removeEventListener('mud-prefs', heard);
    const expected = { ...defaultPrefs, fontSize: 20, alertVolume: 0 };
    expect(prefsNow).toStrictEqual(expected);
    expect(JSON.parse(localStorage.getItem('prefs.v1') ?? 'null')).toStrictEqual(expected);
    expect(heard).toHaveBeenCalledTimes(1);
    expect(termSize()).toBe('20px');
  });

  it.each(['varnholt-new-client:prefs.v1', 'prefs.v1'])(
    "follow another window's change announced as %s",
    (key) => {
      rendered = renderInPage(<Probe />);
      otherWindowChanges(key, { fontSize: 24, linkedNames: 'all' });
      expect(prefsNow).toStrictEqual({ ...defaultPrefs, fontSize: 24 });
      expect(termSize()).toBe('24px');
    },
  );

  it("ignore another window's change of another entry", () => {
    rendered = renderInPage(<Probe />);
    const before = renders;
    otherWindowChanges('varnholt-new-client:layout.v1', { chatOpen: false });
    expect(renders).toBe(before);
    expect(layoutNow).toStrictEqual(defaultLayout);
  });
});

describe("the main window's layout", () => {
  it('builds several changes of one event on each other and stores the whole layout', () => {
    localStorage.setItem('layout.v1', JSON.stringify({ chatOpen: false }));
    rendered = renderInPage(<Probe />);
    act(() => {
      setLayout({ dockWidth: 300 });
      setLayout({ chatHeight: 2 });
    });
    const expected = { ...defaultLayout, chatOpen: false, dockWidth: 300, chatHeight: 40 };
    expect(layoutNow).toStrictEqual(expected);
    expect(JSON.parse(localStorage.getItem('layout.v1') ?? 'null')).toStrictEqual(expected);
  });
});
