import { createElement } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultLayout } from '../layout';
import { defaultPrefs } from '../../foundation/prefs';
import { defaultFrames, loadFrames } from '../../character/framesSettings';
import { testProfile, testStore, textTrigger, warmRegexAnalyser } from '../../testing/automationTesting';
import { WindowBus } from '../../testing/hubTesting';
import { MainWindowMirror } from '../hub/mainWindowMirror';
import { game, TestSessions } from '../../testing/frameTesting';
import { DEPLOYMENT_WINDOW_FAILED, frameTexts, MainFrame } from './mainFrame';
import { toastLifetimeMs } from './toasts';
import { playTone } from '../../media/tones';
import { ModalDialog } from '../../components/ModalDialog';
import { renderInPage, type Rendered } from '../../testing/testRender';

vi.mock('../../media/tones', () => ({ playTone: vi.fn() }));

let stopKeys: () => void = () => undefined;
let modal: Rendered | undefined;

/** Opens a modal dialog over the page, as the confirmations do. */
function showModal(): void {
  modal = renderInPage(
    createElement(ModalDialog, { title: 'Sure?', role: 'alertdialog', className: 'confirm', children: null }),
  );
}

/** A frame in a browser with `count` windows, each with a command line in the page. */
function frameWith(count: number, options: { layout?: Partial<typeof defaultLayout> } = {}) {
  const sessions = new TestSessions();
  const frame = newFrame(sessions, options);
  const inputs = new Map<string, HTMLTextAreaElement>();
  for (let index = 0; index < count; index += 1) {
    frame.login.openCharacter();
    const id = `s${index + 1}`;
    const input = document.createElement('textarea');
    input.dataset.window = id;
    document.body.append(input);
    frame.commandLines.register(id, input);
    inputs.set(id, input);
  }
  stopKeys = frame.installKeys(window);
  return { frame, inputs, sessions };
}

function newFrame(
  sessions: TestSessions,
  options: { layout?: Partial<typeof defaultLayout>; desktop?: boolean } = {},
) {
  return new MainFrame({
    desktop: options.desktop ?? false,
    passwords: null,
    prefs: defaultPrefs,
    layout: { ...defaultLayout, ...options.layout },
    createSession: sessions.create,
  });
}

/** Presses a key on `target` (the page by default) the way the browser delivers it. */
function press(init: KeyboardEventInit, target: EventTarget = document.body): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
  target.dispatchEvent(event);
  return event;
}

const focusedWindow = () => (document.activeElement as HTMLElement | null)?.dataset.window;

beforeAll(warmRegexAnalyser, 30_000);

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  stopKeys();
  modal?.unmount();
  modal = undefined;
  vi.useRealTimers();
  document.body.innerHTML = '';
  localStorage.clear();
});

describe('the window-number keys', () => {
  it('count the master first, then the others in list order', () => {
    const { frame } = frameWith(3);
    frame.windows.makeMaster('s2');

    const events = [1, 2, 3, 4].map((digit) => {
      const event = press({ key: String(digit), code: `Digit${digit}`, ctrlKey: true });
      return [digit, frame.windows.state.focusId, focusedWindow(), event.defaultPrevented];
    });
    expect(events).toEqual([
      [1, 's2', 's2', true],
      [2, 's1', 's1', true],
      [3, 's3', 's3', true],
      [4, 's3', 's3', true],
    ]);
    expect(press({ key: '2', code: 'Digit2', metaKey: true }).defaultPrevented).toBe(true);
    expect(frame.windows.state.focusId).toBe('s1');
  });

  it('leave the tools menu, dialogs and modal layers alone', () => {
    const { frame } = frameWith(2);
    const menu = document.createElement('div');
    menu.className = 'toolbar-menu';
    const button = document.createElement('button');
    menu.append(button);
    document.body.append(menu);
    expect(press({ key: '1', code: 'Digit1', ctrlKey: true }, button).defaultPrevented).toBe(false);
    expect(frame.windows.state.focusId).toBe('s2');

    showModal();
    press({ key: '1', code: 'Digit1', ctrlKey: true });
    expect(frame.windows.state.focusId).toBe('s2');
  });
});

describe('typing anywhere', () => {
  it('lands in the focused window’s command line; Ctrl with a letter, and keys in a field, do not', () => {
    const { frame } = frameWith(2);
    frame.windows.focus('s1');
    (document.activeElement as HTMLElement | null)?.blur();

    press({ key: 'Control', ctrlKey: true });
    press({ key: 'k', ctrlKey: true });
    press({ key: 'ArrowUp' });
    expect(document.activeElement).toBe(document.body);

    press({ key: 'k' });
    expect(focusedWindow()).toBe('s1');

    const field = document.createElement('input');
    document.body.append(field);
    field.focus();
    press({ key: 'x' }, field);
    expect(document.activeElement).toBe(field);
  });

  it('stays where it is, Ctrl+. included, while the Settings dialog is open', () => {
    const { frame } = frameWith(2);
    (document.activeElement as HTMLElement | null)?.blur();
    frame.setSettingsOpen(true);
    press({ key: 'k' });
    expect(document.activeElement).toBe(document.body);
    expect(press({ key: '.', ctrlKey: true }).defaultPrevented).toBe(false);
    frame.setSettingsOpen(false);
    press({ key: 'k' });
    expect(document.activeElement).not.toBe(document.body);
  });

  it('goes to the master’s, then the first registered command line, which becomes the focused window', () => {
    const { frame } = frameWith(3);
    frame.commandLines.register('s3', null);
    frame.commandLines.register('s1', null);
    frame.windows.makeMaster('s2');
    press({ key: 'x' });
    expect([frame.windows.state.focusId, focusedWindow()]).toEqual(['s2', 's2']);
  });

  it('goes to the shared box in single-input mode, and is left alone in a reviewed game text', () => {
    const { frame } = frameWith(1, { layout: { inputMode: 'single' } });
    const box = document.createElement('textarea');
    box.dataset.window = 'shared';
    document.body.append(box);
    frame.commandLines.registerSharedBox(box);

    const review = document.createElement('div');
    review.className = 'term';
    review.tabIndex = 0;
    document.body.append(review);
    review.focus();
    press({ key: 'j' }, review);
    expect(document.activeElement).toBe(review);

    review.blur();
    press({ key: 'j' });
    expect(focusedWindow()).toBe('shared');
  });
});

describe('stopping the autopilot', () => {
  it('switches Auto off for every character with Ctrl+. and says so, only when any was on', () => {
    localStorage.setItem('profiles.v1', JSON.stringify({ auto: { aldric: true, mirelle: false } }));
    const { frame } = frameWith(0);
    const changes: boolean[] = [];
    frame.onStoreChange(() => changes.push(frame.autopilotOn));
    expect(frame.autopilotOn).toBe(true);
    const event = press({ key: '.', ctrlKey: true });
    expect(event.defaultPrevented).toBe(true);
    expect(frame.toasts.toasts.map((toast) => toast.text)).toEqual([frameTexts.autopilotOff]);
    expect(JSON.parse(localStorage.getItem('profiles.v1') ?? '{}').auto).toEqual({
      aldric: false,
      mirelle: false,
    });
    expect(changes).toEqual([false]);

    press({ key: '.', ctrlKey: true });
    expect(frame.toasts.toasts).toHaveLength(1);
  });
});

describe('notices', () => {
  it('keep the three most recent with the new one, and each goes 6 seconds after it came', () => {
    const { frame } = frameWith(0);
    const shown = () => frame.toasts.toasts.map((toast) => toast.text);
    for (const text of ['one', 'two', 'three', 'four']) {
      frame.banner(text);
      vi.advanceTimersByTime(1000);
    }
    expect(shown()).toEqual(['one', 'two', 'three', 'four']);
    frame.banner('five');
    expect(shown()).toEqual(['two', 'three', 'four', 'five']);

    // "two" came at 1 s: it goes at 7 s; "three" and "four" by 9 s; "five", which came at 4 s, at 10 s.
    vi.advanceTimersByTime(toastLifetimeMs - 3000 - 1);
    expect(shown()).toEqual(['two', 'three', 'four', 'five']);
    vi.advanceTimersByTime(1);
    expect(shown()).toEqual(['three', 'four', 'five']);
    vi.advanceTimersByTime(2000);
    expect(shown()).toEqual(['five']);
    vi.advanceTimersByTime(1000);
    expect(shown()).toEqual([]);
  });
});

describe('a new window', () => {
  it('puts the keyboard focus into its command line 50 ms later, unless a modal dialog is open', () => {
    const { frame, inputs } = frameWith(1);
    vi.advanceTimersByTime(50);
    expect(document.activeElement).toBe(inputs.get('s1'));

    showModal();
    (document.activeElement as HTMLElement).blur();
    frame.login.openCharacter();
    frame.commandLines.register('s2', inputs.get('s1') ?? null);
    vi.advanceTimersByTime(50);
    expect(document.activeElement).toBe(document.body);
  });
});

describe('automation in the frame', () => {
  /** A desktop frame with one character logged in over the loopback telnet game. */
  function playing() {
    localStorage.setItem('target', '"telnet"');
    const sessions = new TestSessions();
    const frame = newFrame(sessions, { desktop: true });
    stopKeys = frame.installKeys(window);
    frame.login.openCharacter();
    const [session] = sessions.created;
    const pipe = sessions.pipe(session);
    pipe.handlers.open();
    game.logIn(pipe, 'Aldric');
    return { frame, sessions, session, pipe };
  }

  it('expands what is typed, runs triggers before any view sees the line, and answers bound keys', () => {
    const { frame, sessions, session, pipe } = playing();
    void frame.updateStore(
      testStore(
        [
          testProfile('everyone', {
            aliases: [{ id: 'a1', word: 'greet', expansion: 'say hello;bow' }],
            triggers: [
              textTrigger('A goblin arrives', [
                { type: 'highlight', color: '#603' },
                { type: 'send', command: 'kill goblin', as: 'self' },
              ]),
            ],
          }),
        ],
        { keys: [{ id: 'k1', combo: 'F5', command: 'look', actor: 'focused' }] },
      ),
    );
    // A view that subscribes now still comes after automation.
    const seen: [string, string | undefined][] = [];
    session.onLines((batch) =>
      seen.push(...batch.map((line): [string, string | undefined] => [line.text, line.highlight])),
    );

    session.send('greet', undefined, true);
    pipe.text('A goblin arrives from the north.\r\n');
    const key = press({ key: 'F5', code: 'F5' });
    expect(key.defaultPrevented).toBe(true);
    expect(sessions.sent(session)).toEqual(['say hello', 'bow', 'kill goblin', 'look']);
    expect(seen.find(([text]) => text.startsWith('A goblin'))).toEqual([
      'A goblin arrives from the north.',
      '#603',
    ]);
  });

  it("plays a trigger's sound as an alert tone at the player's alert volume", () => {
    const { frame, pipe } = playing();
    void frame.updateStore(
      testStore([
        testProfile('everyone', {
          triggers: [textTrigger('The bell tolls', [{ type: 'sound', sound: 'chime' }])],
        }),
      ]),
    );
    frame.applySettings({ ...defaultPrefs, alertVolume: 40 }, defaultLayout);
    pipe.text('The bell tolls twice.\r\n');
    expect(vi.mocked(playTone).mock.calls).toEqual([['chime', 40]]);
  });

  it('tells its listeners when a typed "#autogroup" chooses another group, and not when it names none', () => {
    const { frame, session } = playing();
    void frame.updateStore(
      testStore([
        testProfile('everyone', {
          autopilot: [{ id: 'r1', enabled: true, command: 'kick', every: 3, when: [], group: 'Burst' }],
        }),
      ]),
    );
    let told = 0;
    frame.onAutopilotGroupChange(() => (told += 1));
    session.send('#autogroup Burst', undefined, true);
    session.send('#autogroup Burst', undefined, true);
    session.send('#autogroup Nowhere', undefined, true);
    expect([told, frame.autopilot.autopilotGroup(session)]).toEqual([1, 'Burst']);
    session.send('#autogroup off', undefined, true);
    expect([told, frame.autopilot.autopilotGroup(session)]).toEqual([2, '']);
  });

  it("tells the pop-outs which characters have autopilot rules and whose Auto is on, and takes a pop-out's switch", () => {
    const rule = { id: 'r1', enabled: true, command: 'kick', every: 3, when: [], group: '' };
    const warriors = (enabled: boolean) =>
      testStore([
        testProfile('everyone'),
        testProfile('warriors', { classes: ['Warrior'], autopilot: [{ ...rule, enabled }] }),
      ]);
    localStorage.setItem('target', '"telnet"');
    const sessions = new TestSessions();
    const frame = newFrame(sessions, { desktop: true });
    const bus = new WindowBus();
    const stopServing = frame.serveWindows(bus.open(), window);
    const popout = new MainWindowMirror(bus.open(), () => undefined);
    void frame.updateStore(warriors(true));
    frame.login.openCharacter();
    bus.flush();
    const told = () => {
      const { auto, autopilotRules } = popout.state ?? {};
      return { auto, autopilotRules };
    };
    // Nobody is logged in yet, so no profile is known to apply.
    expect(told()).toEqual({ auto: {}, autopilotRules: [] });
    const pipe = sessions.pipe(sessions.created[0]);
    pipe.handlers.open();
    game.logIn(pipe, 'Aldric');
    bus.flush();
    expect(told()).toEqual({ auto: {}, autopilotRules: ['s1'] });
    popout.tell({ t: 'auto', name: 'Aldric', on: true });
    bus.flush();
    expect(told()).toEqual({ auto: { aldric: true }, autopilotRules: ['s1'] });
    void frame.updateStore({ ...warriors(false), auto: frame.automation.store.auto });
    bus.flush();
    expect(told()).toEqual({ auto: { aldric: true }, autopilotRules: [] });
    // Another prompt changes nothing the pop-outs were told, so no state goes out for it.
    const states = () => bus.kinds().filter((kind) => kind === 'state').length;
    const before = states();
    game.logIn(pipe, 'Aldric');
    expect(states()).toBe(before);
    stopServing();
  });

  it('takes a new store at once, and beats every 300 ms for as long as it runs', () => {
    const { frame, sessions, session } = playing();
    const alias = (expansion: string) =>
      testStore([testProfile('everyone', { aliases: [{ id: 'a1', word: 'go', expansion }] })]);
    void frame.updateStore(alias('north'));
    session.send('go', undefined, true);
    void frame.updateStore(alias('south'));
    session.send('go', undefined, true);
    expect(sessions.sent(session)).toEqual(['north', 'south']);
    expect(JSON.parse(localStorage.getItem('profiles.v1') ?? '{}').profiles[0].aliases[0].expansion).toBe(
      'south',
    );

    const tick = vi.spyOn(frame.automation, 'tick');
    const stop = frame.startAutomationTick();
    frame.switchAuto('Aldric', true);
    vi.advanceTimersByTime(900);
    stop();
    vi.advanceTimersByTime(900);
    expect(tick).toHaveBeenCalledTimes(3);
  });

  it('beats only while some character has Auto on, and once more as the last Auto goes off', () => {
    const { frame } = playing();
    const tick = vi.spyOn(frame.automation, 'tick');
    const timers = vi.getTimerCount();
    const stop = frame.startAutomationTick();
    // Nobody on Auto: nothing is scheduled at all, so the idle client sleeps.
    expect(vi.getTimerCount()).toBe(timers);
    vi.advanceTimersByTime(900);
    expect(tick).not.toHaveBeenCalled();

    frame.switchAuto('Aldric', true);
    frame.switchAuto('Sefa', true);
    vi.advanceTimersByTime(600);
    expect(tick).toHaveBeenCalledTimes(2);
    frame.switchAuto('Aldric', false);
    vi.advanceTimersByTime(300);
    expect(tick).toHaveBeenCalledTimes(3);

    frame.stopAutopilot();
    expect(tick).toHaveBeenCalledTimes(4);
    expect(vi.getTimerCount()).toBe(timers);
    vi.advanceTimersByTime(900);
    expect(tick).toHaveBeenCalledTimes(4);

    frame.switchAuto('Sefa', true);
    vi.advanceTimersByTime(300);
    expect(tick).toHaveBeenCalledTimes(5);
    const beating = vi.getTimerCount();
    stop();
    expect(vi.getTimerCount()).toBe(beating - 1);
  });

  const regexStore = (name: string, pattern: string, auto: Record<string, boolean> = {}) =>
    testStore([testProfile('everyone', { triggers: [regexTrigger(name, pattern)] })], { auto });

  const regexTrigger = (name: string, pattern: string) =>
    textTrigger(pattern, [], { name, when: { kind: 'text', match: 'regex', pattern } });

  it('refuses a store that brings in a trigger pattern that could freeze the client, and keeps the one it has', async () => {
    // The analyser's verdicts come in tasks of their own.
    vi.useRealTimers();
    const { frame } = playing();
    const before = frame.automation.store;
    const saved = localStorage.getItem('profiles.v1');
    await expect(frame.updateStore(regexStore('Catch', '(a|a)*b'))).rejects.toThrow(
      'The pattern of the trigger "Catch" repeats parts',
    );
    expect(frame.automation.store).toBe(before);
    expect(localStorage.getItem('profiles.v1')).toBe(saved);
  });

  it('writes the keys of a restore only once its store passes, and keeps the live store when they fail', async () => {
    vi.useRealTimers();
    const { frame } = playing();
    const before = frame.automation.store;
    const writes: string[] = [];
    await expect(
      frame.restoreStore(regexStore('Catch', '(a|a)*b'), () => writes.push('refused store')),
    ).rejects.toThrow('The pattern of the trigger "Catch" repeats parts');
    await expect(
      frame.restoreStore(regexStore('Loot', '^You get (\\d+) gold'), () => {
        throw new Error('Settings could not be stored on this computer.');
      }),
    ).rejects.toThrow('Settings could not be stored on this computer.');
    expect(writes).toEqual([]);
    expect(frame.automation.store).toBe(before);
    const restored = regexStore('Loot', '^You get (\\d+) gold');
    await frame.restoreStore(restored, () => writes.push('restored'));
    expect(writes).toEqual(['restored']);
    expect(frame.automation.store).toBe(restored);
  });

  it('takes a store with a new regex once its verdict is in, and the changes asked for meanwhile after it', async () => {
    vi.useRealTimers();
    const { frame } = playing();
    const before = frame.automation.store;
    const withRegex = regexStore('Loot', '^You get (\\d+) silver coins', { aldric: true });
    const saving = frame.updateStore(withRegex);
    // Stopping the autopilot waits for the save before it, and then keeps the new trigger.
    frame.stopAutopilot();
    expect(frame.automation.store).toBe(before);
    expect(frame.toasts.toasts).toEqual([]);
    await saving;
    await vi.waitFor(() => expect(frame.automation.store.auto).toEqual({ aldric: false }));
    expect(frame.automation.store.profiles[0].triggers.map((trigger) => trigger.name)).toEqual(['Loot']);
    expect(frame.toasts.toasts.map((toast) => toast.text)).toEqual([frameTexts.autopilotOff]);
    // The verdict is in now: a store bringing the pattern in again is taken at once.
    void frame.updateStore(testStore([testProfile('everyone')]));
    void frame.updateStore(regexStore('Loot again', '^You get (\\d+) silver coins'));
    expect(frame.automation.store.profiles[0].triggers.map((trigger) => trigger.name)).toEqual([
      'Loot again',
    ]);
  });
});

describe('character windows and their pop-outs', () => {
  function poppingFrame(popouts: (typeof defaultLayout)['popouts']) {
    const sessions = new TestSessions();
    const opened: string[] = [];
    const layouts: Partial<typeof defaultLayout>[] = [];
    const frame = new MainFrame({
      desktop: true,
      passwords: null,
      prefs: defaultPrefs,
      layout: { ...defaultLayout, popouts },
      createSession: sessions.create,
      openPopout: async (key, title) => {
        opened.push(`${key} ${title}`);
        return true;
      },
      setLayout: (change) => layouts.push(change),
    });
    return { frame, opened, layouts };
  }

  it('opens a new window whose slot the layout lists straight into its pop-out', async () => {
    const { frame, opened } = poppingFrame(['slot:2']);
    frame.login.openCharacter();
    frame.login.openCharacter();
    await vi.runAllTimersAsync();
    expect(opened).toEqual(['pane:s2 Character 2']);
    expect([...frame.popouts.open]).toEqual(['pane:s2']);
  });

  it('stops reopening a closed character, so the next one in its slot opens in the grid', async () => {
    const { frame, opened, layouts } = poppingFrame(['slot:1']);
    frame.login.openCharacter();
    await vi.runAllTimersAsync();
    frame.closeCharacter('s1');
    expect(layouts.at(-1)).toEqual({ popouts: [] });
    frame.login.openCharacter();
    await vi.runAllTimersAsync();
    expect(opened).toEqual(['pane:s1 Character 1']);
  });

  it.each<[string, () => Promise<boolean>, string[]]>([
    ['opens', () => Promise.resolve(true), []],
    ['is refused', () => Promise.resolve(false), [DEPLOYMENT_WINDOW_FAILED]],
    ['fails in the host', () => Promise.reject(new Error('no window')), [DEPLOYMENT_WINDOW_FAILED]],
  ])('says so only when the deployment window %s', async (_case, open, notices) => {
    const asked: string[] = [];
    const frame = new MainFrame({
      desktop: true,
      passwords: null,
      prefs: defaultPrefs,
      layout: defaultLayout,
      createSession: new TestSessions().create,
      openPopout: (key, title) => {
        asked.push(`${key} ${title}`);
        return open();
      },
    });
    frame.openDeployment();
    await vi.advanceTimersByTimeAsync(0);
    expect([asked, frame.toasts.toasts.map((toast) => toast.text)]).toEqual([
      ['operations Server deployment'],
      notices,
    ]);
  });

  it("carries out a pop-out's requests for master, focus, Auto and hiding the chat", () => {
    const { frame, layouts } = poppingFrame([]);
    frame.login.openCharacter();
    frame.login.openCharacter();
    frame.handleWindowMessage({ t: 'master', id: 's2' });
    frame.handleWindowMessage({ t: 'focus', id: 's1' });
    frame.handleWindowMessage({ t: 'auto', name: 'Aldric', on: true });
    frame.handleWindowMessage({ t: 'hide-chat' });
    expect([frame.windows.state.masterId, frame.windows.state.focusId]).toEqual(['s2', 's1']);
    expect(frame.automation.store.auto).toEqual({ aldric: true });
    expect(layouts).toEqual([{ chatOpen: false }]);
  });

  it("hands a pop-out's guide links to the views that open them, and stops when told", () => {
    const { frame } = frameWith(1);
    const links: unknown[] = [];
    const stop = frame.onGuideLink((link) => links.push(link));
    frame.handleWindowMessage({ t: 'open-guide-link', view: 'map', zone: 30, character: 's1' });
    frame.handleWindowMessage({ t: 'open-guide-link', view: 'settings' });
    stop();
    frame.handleWindowMessage({ t: 'open-guide-link', view: 'library' });
    expect(links).toEqual([
      { t: 'open-guide-link', view: 'map', zone: 30, character: 's1' },
      { t: 'open-guide-link', view: 'settings' },
    ]);
  });
});

describe('frame settings', () => {
  it('are kept, saved and told to listeners, from the dialog and from a pop-out', () => {
    const { frame } = frameWith(1);
    let told = 0;
    const stop = frame.onFramesChange(() => (told += 1));
    frame.updateFrames({ ...frame.frames, buffShow: 'missing' });
    frame.handleWindowMessage({
      t: 'frames',
      frames: { ...frame.frames, buffs: { everyone: ['fly'], tank: [] } },
    });
    stop();
    expect(told).toBe(2);
    expect(frame.frames).toMatchObject({ buffShow: 'missing', buffs: { everyone: ['fly'], tank: [] } });
    expect(loadFrames()).toEqual(frame.frames);
  });

  it('from a pop-out are completed before they are kept', () => {
    const { frame } = frameWith(1);
    frame.handleWindowMessage({ t: 'frames', frames: { buffShow: 'missing', rules: 'none' } });
    expect(frame.frames).toEqual({ ...defaultFrames, buffShow: 'missing' });
  });
});

describe('the builder-command hook', () => {
  it('opens the Build window for a builder’s edit commands and clicks in build mode, and sends the rest on', () => {
    localStorage.setItem('target', '"telnet"');
    const sessions = new TestSessions();
    const frame = new MainFrame({
      desktop: true,
      passwords: null,
      prefs: { ...defaultPrefs, buildMode: true },
      layout: defaultLayout,
      createSession: sessions.create,
    });
    const opened: unknown[] = [];
    frame.buildRequests.onRequest((request) => opened.push(request));
    frame.login.openCharacter();
    const [session] = sessions.created;
    const pipe = sessions.pipe(session);
    pipe.handlers.open();
    pipe.gmcp('Char.Status', { name: 'Vorhal', class: 'Warrior', level: 40, builder: true });

    session.send('medit 3010');
    session.send('hedit armor');
    session.send('trigedit new');
    frame.buildRequests.openReference('s1', 'obj', 3021, '3021');
    frame.buildRequests.openReference('s1', 'player', 0, 'Quill');
    frame.applySettings({ ...defaultPrefs, buildMode: false }, defaultLayout);
    session.send('oedit 3021');
    frame.applySettings({ ...defaultPrefs, buildMode: true }, defaultLayout);
    frame.closeCharacter('s1');
    // A closed window's session no longer hands its commands to the frame.
    expect(session.commandInterceptor).toBeUndefined();

    expect([opened, sessions.sent(session)]).toEqual([
      [
        { target: { who: 's1', kind: 'mob', vnum: 3010 } },
        { view: { who: 's1', help: 'armor' } },
        { target: { who: 's1', kind: 'obj', vnum: 3021 } },
        { player: { who: 's1', name: 'Quill' } },
      ],
      ['trigedit new', 'oedit 3021'],
    ]);
  });
});
