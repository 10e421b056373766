/**
 * The Profiles window in the simulated page for unit tests: an owner that takes stores as the main frame
 * does, a Lua runner the test finishes by hand, and finding controls by their accessible names.
 */
import { act, useRef, useState } from 'react';
import { afterEach, beforeAll, beforeEach } from 'vitest';
import { elementOf, renderInPage, type Rendered } from './testRender';
import { warmRegexAnalyser } from './automationTesting';
import type { ProfilesStore } from '../automation/profileRecords';
import { storeChangeProblem, storeChangeVerdicts } from '../automation/regexSafety';
import { ProfilesWindow, type ProfilesWindowProps } from '../automation/profiles/ProfilesWindow';
import type { ScriptResult, ScriptRunner } from '../automation/profiles/profileWindowProps';

let rendered: Rendered | undefined;
/** Every store the window's owner took, newest last. */
export const taken: ProfilesStore[] = [];

/** Mounts each test's window on a clean page and takes it down after the test. */
export function setUpProfilesWindowPage(): void {
  beforeAll(warmRegexAnalyser, 30_000);
  beforeEach(() => {
    taken.length = 0;
    localStorage.clear();
  });
  afterEach(() => {
    rendered?.unmount();
    rendered = undefined;
  });
}

export function storeOf(profiles: ProfilesStore['profiles']): ProfilesStore {
  return { profiles, keys: [], assigned: {}, auto: {}, seeded: [], starterAnswers: {}, starterSeeds: {} };
}

/** A runner whose runs the test finishes by hand. */
export class TestRunner implements ScriptRunner {
  runs: { code: string; send: (text: string) => void; finish: (result: ScriptResult) => void }[] = [];
  private listeners = new Set<() => void>();
  count = () => this.runs.length;
  onChange(listener: () => void) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }
  stopAll() {
    for (const run of [...this.runs]) run.finish({ status: 'stopped' });
  }
  run: ScriptRunner['run'] = (code, context, onResult) => {
    const run = {
      code,
      send: (text: string) => context.send(text, () => true),
      finish: (result: ScriptResult) => {
        this.runs = this.runs.filter((each) => each !== run);
        this.listeners.forEach((listener) => listener());
        onResult(result);
      },
    };
    this.runs.push(run);
    this.listeners.forEach((listener) => listener());
    return () => run.finish({ status: 'stopped' });
  };
}

/** What a test may set of the window besides the store; the rest is one Warrior, Aldric, logged in. */
export type WindowSetting = Partial<Omit<ProfilesWindowProps, 'store' | 'onStore' | 'onClose'>>;

/** The owner as the main frame behaves: it refuses a store bringing in a pattern that could freeze the client. */
function Owner({ start, setting }: { readonly start: ProfilesStore; readonly setting: WindowSetting }) {
  const [store, setStore] = useState(start);
  const live = useRef(start);
  const onStore = (next: ProfilesStore): Promise<void> => {
    const apply = () => {
      const problem = storeChangeProblem(live.current, next);
      if (problem !== undefined) throw new Error(problem);
      live.current = next;
      taken.push(next);
      setStore(next);
    };
    const waiting = storeChangeVerdicts(live.current, next);
    if (waiting !== undefined) return waiting.then(apply);
    try {
      apply();
      return Promise.resolve();
    } catch (error) {
      return Promise.reject(error as Error);
    }
  };
  return (
    <ProfilesWindow
      store={store}
      onStore={onStore}
      names={['Aldric', 'Mirelle']}
      windows={[{ name: 'Aldric', className: 'Warrior', status: {} }]}
      startProfile="tank"
      recent={() => [{ name: 'Aldric', lines: ['The goblin screams in pain.', 'You are hungry.'] }]}
      recentStart="Aldric"
      buffs={['bless']}
      autopilotCharacters={() => []}
      onAutopilotGroup={() => undefined}
      onClose={() => undefined}
      {...setting}
    />
  );
}

export function showWindow(store: ProfilesStore, setting: WindowSetting = {}): void {
  rendered = renderInPage(<Owner start={store} setting={setting} />);
}

const nameOf = (element: Element) =>
  element.getAttribute('aria-label') ??
  element.getAttribute('title') ??
  (element instanceof HTMLInputElement
    ? element.closest('label')?.textContent
    : element.textContent
  )?.trim() ??
  '';
/** The control with that accessible name (or tooltip), the first when several have it. */
export function control<Found extends HTMLElement = HTMLElement>(name: string): Found {
  const found = [...document.querySelectorAll<Found>('button, input, select, textarea, pre')].find(
    (element) => nameOf(element) === name,
  );
  if (!found) throw new Error(`No control named ${name}.`);
  return found;
}
/** The shown controls with that name: none inside a hidden element. */
export const controls = (name: string) =>
  [...document.querySelectorAll<HTMLElement>('button, input, select, textarea')].filter(
    (element) => nameOf(element) === name && !element.closest('[hidden]'),
  );
export const click = (name: string) => act(() => control(name).click());
/** Chooses the value in the choice of that name, or in the one given. */
export const choose = (name: string, value: string, select: HTMLElement = control(name)) =>
  act(() => {
    (select as HTMLSelectElement).value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
export const windowText = () =>
  elementOf('[role="dialog"][aria-label="Triggers, aliases and keys"]').textContent ?? '';
/** Lets the owner's promises and the verdicts settle. */
export const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 20)));
