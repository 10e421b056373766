import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { PopoutKey } from './popouts';
import { Toolbar, type ToolbarProps } from './Toolbar';

let rendered: Rendered | undefined;
let calls: string[];

beforeEach(() => {
  calls = [];
  vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] });
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

const noAccess = { builder: false, implementor: false, deployment: false };

function props(change: Partial<ToolbarProps> = {}): ToolbarProps {
  const call = (name: string) => () => calls.push(name);
  return {
    desktop: true,
    windowCount: 1,
    target: 'direct',
    onTarget: (target) => calls.push(`target ${target}`),
    onConnect: call('connect'),
    autopilotOn: false,
    onStopAutopilot: call('stop autopilot'),
    buildMode: false,
    onBuildMode: (on) => calls.push(`build mode ${on}`),
    autoInspect: true,
    onAutoInspect: (on) => calls.push(`auto-inspect ${on}`),
    tools: {},
    access: noAccess,
    guideOpen: false,
    deploymentUrl: '/?vh-window=w1#operations',
    popouts: { open: new Set() },
    names: new Map([['s2', 'Mirelle']]),
    toolsOpen: true,
    onToolsOpen: (open) => calls.push(`tools ${open}`),
    ...change,
  };
}

function show(change: Partial<ToolbarProps> = {}) {
  rendered?.unmount();
  rendered = renderInPage(<Toolbar {...props(change)} />);
}

const toolbar = () => document.getElementById('client-toolbar') as HTMLElement;
const menu = () => document.querySelector<HTMLElement>('[role="dialog"][aria-label="Tools"]');
/** Visible names of the buttons and links in the tools menu, outside the small-width group. */
const menuItems = () =>
  [...(menu()?.querySelectorAll('button, a') ?? [])]
    .filter((item) => !item.closest('.tools-small-only'))
    .map((item) => item.textContent);
const named = (name: string, root: ParentNode = document) =>
  [...root.querySelectorAll<HTMLElement>('button, a, input, select')].find(
    (element) => (element.getAttribute('aria-label') ?? element.textContent) === name,
  );

describe('the toolbar', () => {
  it('names its items, keeps the long label as the accessible name, and counts the windows', () => {
    show({ windowCount: 2, autopilotOn: true, access: { ...noAccess, builder: true } });
    const names = [...toolbar().querySelectorAll('button, select, input')]
      .filter((element) => !element.closest('.toolbar-popover'))
      .map((element) => element.getAttribute('aria-label') ?? element.textContent);
    expect(names).toEqual([
      'Add or connect character',
      'Game to connect to',
      'Map',
      'Library',
      'Stop autopilot',
      'Account',
      'Profiles',
      'Build mode',
      'Settings',
      'Tools ⌄',
    ]);
    expect(toolbar().querySelector('h1')?.title).toBe('Varnholt New Client 0.2.62');
    expect(toolbar().querySelector('.window-count')?.textContent).toBe('2/4');
    expect(toolbar().querySelector<HTMLElement>('.window-count')?.title).toBe('2 of 4 character windows');
    expect(named('Stop autopilot')?.title).toBe('Switch the autopilot off in every window (Ctrl+.)');
  });

  it.each([
    [0, false, true],
    [3, false, false],
    [4, true, false],
  ])('with %d windows: connect disabled %s, account disabled %s', (windowCount, connect, account) => {
    show({ windowCount, tools: { account: () => calls.push('account') } });
    expect((named('Add or connect character') as HTMLButtonElement).disabled).toBe(connect);
    expect((named('Account') as HTMLButtonElement).disabled).toBe(account);
  });

  it('offers the local telnet game only in the desktop app', () => {
    show({ desktop: false });
    const options = [...(named('Game to connect to') as HTMLSelectElement).options].map(
      (option) => option.text,
    );
    expect(options).toEqual(['Live Game', 'Dev/Test']);
    show({ desktop: true });
    const select = named('Game to connect to') as HTMLSelectElement;
    expect([...select.options].map((option) => option.text)).toEqual([
      'Live Game',
      'Dev/Test',
      'Local Telnet compatibility',
    ]);
    act(() => {
      select.value = 'telnet';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(calls).toEqual(['target telnet']);
  });

  it('calls what each item opens, and leaves items without an opener disabled', () => {
    show({
      autopilotOn: true,
      onStopScripts: () => calls.push('stop scripts'),
      access: { ...noAccess, builder: true },
      tools: { profiles: () => calls.push('profiles') },
    });
    for (const name of [
      'Add or connect character',
      'Stop autopilot',
      'Stop scripts',
      'Profiles',
      'Build mode',
    ])
      act(() => named(name, toolbar())?.click());
    expect(calls).toEqual(['connect', 'stop autopilot', 'stop scripts', 'profiles', 'build mode true']);
    for (const name of ['Map', 'Library', 'Settings'])
      expect((named(name, toolbar()) as HTMLButtonElement).disabled).toBe(true);
  });
});

describe('the tools menu', () => {
  it.each([
    ['a mortal', noAccess, true, ['Guide']],
    ['a builder', { ...noAccess, builder: true }, true, ['Guide', 'Build']],
    [
      'an implementor in the desktop app',
      { builder: true, implementor: true, deployment: true },
      true,
      ['Guide', 'Server deployment', 'Review Desk', 'Loot history', 'Test companions', 'Build'],
    ],
    [
      'an implementor whose connection closed, in a browser',
      { builder: false, implementor: false, deployment: true },
      false,
      ['Guide', 'Server deployment'],
    ],
  ])('offers %s its tools', (_, access, desktop, items) => {
    show({ access, desktop });
    expect(menuItems()).toEqual(items);
  });

  it('links a browser to the deployment console in a new tab', () => {
    show({ access: { ...noAccess, deployment: true }, desktop: false });
    const link = menu()?.querySelector('a');
    expect(link?.getAttribute('href')).toBe('/?vh-window=w1#operations');
    expect(link?.target).toBe('_blank');
  });

  it('has browser tips only in a browser', () => {
    show({ desktop: false });
    expect(menu()?.querySelector('details summary')?.textContent).toBe('Browser tips');
    show({ desktop: true });
    expect(menu()?.querySelector('details')).toBeNull();
  });

  it('raises each open pop-out by its label', () => {
    const open = new Set<PopoutKey>(['chat', 'room-map', 'pane:s2', 'pane:s7']);
    show({ popouts: { open, raise: (key) => calls.push(`raise ${key}`) } });
    const buttons = [...(menu()?.querySelectorAll<HTMLButtonElement>('[title^="Bring the"]') ?? [])];
    expect(buttons.map((button) => [button.textContent, button.title])).toEqual([
      ['Chat window', 'Bring the Chat window to the front'],
      ['Room map window', 'Bring the Room map window to the front'],
      ['Mirelle window', 'Bring the Mirelle window to the front'],
      ['Character window', 'Bring the Character window to the front'],
    ]);
    act(() => buttons[2].click());
    expect(calls).toEqual(['raise pane:s2', 'tools false']);
  });

  it('shows frames and chat only when they are hidden', () => {
    show();
    expect(menuItems()).not.toContain('Show frames');
    show({ onShowFrames: () => calls.push('frames'), onShowChat: () => calls.push('chat') });
    act(() => named('Show frames', menu() ?? document)?.click());
    act(() => named('Show chat', menu() ?? document)?.click());
    expect(calls).toEqual(['frames', 'tools false', 'chat', 'tools false']);
  });

  it('switches auto-inspect without closing', () => {
    show({ autoInspect: true });
    const box = menu()?.querySelector<HTMLInputElement>('input[type="checkbox"]');
    expect(box?.checked).toBe(true);
    act(() => box?.click());
    expect(calls).toEqual(['auto-inspect false']);
  });

  it.each([
    [3, '3 of 4 character windows'],
    [4, '4 of 4 character windows · three is the comfortable limit'],
  ])('notes %d windows', (windowCount, note) => {
    show({ windowCount });
    expect(menu()?.querySelector('.tools-note')?.textContent).toBe(note);
  });
});
