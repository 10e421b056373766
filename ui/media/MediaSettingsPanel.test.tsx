import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { Listeners } from '../common/listeners';
import type { SessionData } from '../session/sessionData';
import type { MediaSettings } from '../session/sessionDataMedia';
import { elementOf, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import { MediaSettingsPanel, mediaPanelTexts, type SettingsSession } from './MediaSettingsPanel';

const settings: MediaSettings = {
  music: true,
  musicVolume: 60,
  sounds: false,
  soundVolume: 30,
  alerts: { level: true, fade: false, lowhp: true, hit: false },
};
const titles = Array.from({ length: 25 }, (_, index) => `Song ${index + 1}`);

/** A session reduced to its data and the lines the panel sends through it. */
class FakeSession implements SettingsSession {
  readonly sent: string[] = [];
  private readonly listeners = new Listeners<[]>();
  data: SessionData;
  constructor(
    readonly id: string,
    name: string,
    media: MediaSettings | undefined,
  ) {
    this.data = {
      state: 'connected',
      passwordPrompt: false,
      status: { name },
      mediaSettings: media,
    } as unknown as SessionData;
  }
  onData(listener: () => void) {
    return this.listeners.add(listener);
  }
  sendLines(lines: readonly string[]) {
    this.sent.push(...lines);
  }
  change(patch: Partial<SessionData>) {
    act(() => {
      this.data = { ...this.data, ...patch };
      this.listeners.emit();
    });
  }
}

let rendered: Rendered | undefined;
afterEach(() => rendered?.unmount());

const field = <T extends HTMLElement = HTMLInputElement>(label: string) =>
  elementOf<T>(`[aria-label="${label}"]`);
const checkbox = (label: string) =>
  [...document.querySelectorAll('label')]
    .find((each) => each.textContent === label)
    ?.querySelector('input') as HTMLInputElement;
const button = (text: string) =>
  [...document.querySelectorAll('button')].find(
    (each) => each.textContent === text || each.getAttribute('aria-label') === text,
  ) as HTMLButtonElement;
const click = (element: HTMLElement) => act(() => element.click());

function choose(select: HTMLSelectElement, value: string): void {
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value')?.set?.call(select, value);
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

describe('MediaSettingsPanel', () => {
  it('gives the hints while no session has the game settings', () => {
    rendered = renderInPage(<MediaSettingsPanel musicSession={new FakeSession('a', 'Aldric', undefined)} />);
    expect(document.body.textContent).toContain(mediaPanelTexts.noMusic);
    expect(document.body.textContent).toContain(mediaPanelTexts.noSounds);
  });

  it('sends the music commands of the master as exact lines', () => {
    const master = new FakeSession('a', 'Aldric', settings);
    rendered = renderInPage(<MediaSettingsPanel musicSession={master} />);
    expect(elementOf('legend').textContent).toBe('Music · Aldric (master)');
    click(checkbox('Play game music'));
    const volume = field('Music volume');
    typeInto(volume, '75');
    expect(master.sent).toEqual(['music off']);
    expect(volume.parentElement?.textContent).toContain('75%');
    act(() => volume.dispatchEvent(new KeyboardEvent('keyup', { bubbles: true })));
    const select = elementOf<HTMLSelectElement>('select');
    expect(select.options[0]?.textContent).toBe('01');
    choose(select, '12');
    click(button('Play sample'));
    click(button('List tracks in game'));
    expect(master.sent).toEqual(['music off', 'music volume 75', 'music test 12', 'music list']);
  });

  it('names the tracks when the game gave them, and follows the game volume after a release', () => {
    const master = new FakeSession('a', 'Aldric', { ...settings, tracks: titles });
    rendered = renderInPage(<MediaSettingsPanel musicSession={master} />);
    expect(elementOf<HTMLSelectElement>('select').options[24]?.textContent).toBe('25 · Song 25');
    expect(button('List tracks in game')).toBeUndefined();
    const volume = field('Music volume');
    act(() => volume.dispatchEvent(new Event('blur')));
    expect(master.sent).toEqual([]);
    master.change({ mediaSettings: { ...settings, musicVolume: 20 } });
    expect(volume.value).toBe('20');
  });

  it('sends the sound commands of the focused character, alert by alert', () => {
    const focused = new FakeSession('b', 'Mirelle', settings);
    rendered = renderInPage(<MediaSettingsPanel soundSession={focused} />);
    expect(elementOf('legend').textContent).toBe('Game sounds · Mirelle');
    click(checkbox('Play game sounds'));
    click(checkbox('Spell fading'));
    click(checkbox('Low health'));
    click(button('Preview Successful hit'));
    typeInto(field('Sound volume'), '5');
    act(() => field('Sound volume').dispatchEvent(new PointerEvent('pointerup', { bubbles: true })));
    expect(focused.sent).toEqual([
      'sounds on',
      'sounds fade on',
      'sounds lowhp off',
      'sounds test hit',
      'sounds volume 5',
    ]);
    const labels = [...document.querySelectorAll('.media-row label')].map((each) => each.textContent);
    expect(labels).toEqual(['Level gained', 'Spell fading', 'Low health', 'Successful hit']);
  });

  it.each([
    ['at a password prompt', { passwordPrompt: true }],
    ['when not connected', { state: 'closed' }],
  ] as const)('sends nothing %s', (_, patch) => {
    const focused = new FakeSession('b', 'Mirelle', settings);
    rendered = renderInPage(<MediaSettingsPanel soundSession={focused} />);
    focused.change(patch as Partial<SessionData>);
    click(checkbox('Play game sounds'));
    click(button('Preview Level gained'));
    expect(focused.sent).toEqual([]);
  });
});
