import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultCombatHud, type CombatHudSettings } from '../foundation/prefs';
import { elementOf, renderInPage, type Rendered } from '../testing/testRender';
import { CombatHud } from './CombatHud';
import { defaultFrames } from '../character/framesSettings';
import { testSession } from '../testing/gameSessionTesting';

const IAC = 255;
const WILL = 251;
const GMCP = 201;

let page: Rendered | undefined;
beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  page?.unmount();
  page = undefined;
  vi.useRealTimers();
});

function overlay(settings: Partial<CombatHudSettings> = {}) {
  const { session, pipes } = testSession('telnet');
  session.connect();
  const game = pipes[0];
  game.handlers.open();
  game.bytes(IAC, WILL, GMCP);
  game.gmcp('Char.Status', { name: 'Aldric' });
  game.gmcp('Room.Info', { num: 3101 });
  const changes: CombatHudSettings[] = [];
  page = renderInPage(
    <CombatHud
      session={session}
      sessions={[session]}
      focusId={session.id}
      frames={defaultFrames}
      onFocusCharacter={() => undefined}
      settings={{ ...defaultCombatHud, enabled: true, scrolling: true, ...settings }}
      onChange={(next) => changes.push(next)}
    />,
  );
  const hit = (data: Record<string, unknown>) => act(() => game.gmcp('Combat.Event', data));
  return { game, hit, changes };
}

const numbers = () =>
  [...document.querySelectorAll('.combat-number')].map((element) => [element.className, element.textContent]);

const rabbitHit = {
  kind: 'damage',
  amount: 1500,
  source: 'Aldric',
  target: 'a rabbit',
  ability: 'slash',
  target_npc: true,
  killed: true,
};

describe('the combat overlay', () => {
  it('floats a number for each hit and heal, with its caption, and drops it after 2.4 s', () => {
    const { hit } = overlay();
    hit(rabbitHit);
    hit({ kind: 'heal', amount: 20, source: 'Mirelle', target: 'Aldric', target_npc: false });
    hit({ kind: 'miss', amount: 0, source: 'Aldric', target: 'a rabbit' });
    expect(numbers()).toEqual([
      ['combat-number damage outgoing large', 'Damage dealt · BIG−1,500a rabbit · slash · defeated'],
      ['combat-number heal incoming', 'Healing+20Aldric'],
    ]);
    expect(elementOf('.combat-numbers').getAttribute('aria-hidden')).toBe('true');
    act(() => vi.advanceTimersByTime(2400));
    expect(numbers()).toEqual([]);
  });

  it('shows no numbers without scrolling, and nothing at all while switched off', () => {
    const { hit } = overlay({ scrolling: false });
    hit(rabbitHit);
    expect(numbers()).toEqual([]);
    page?.unmount();
    overlay({ enabled: false });
    expect(document.querySelector('.combat-hud')).toBeNull();
  });

  it('clears its numbers when the character changes rooms', () => {
    const { hit, game } = overlay();
    hit(rabbitHit);
    act(() => game.gmcp('Room.Info', { num: 3102 }));
    expect(numbers()).toEqual([]);
    hit(rabbitHit);
    expect(numbers()).toHaveLength(1);
  });

  it('previews two numbers and toggles moving the frames through its settings', () => {
    const { changes } = overlay();
    act(() =>
      elementOf<HTMLButtonElement>('button[title="Preview local numbers; sends no game commands"]').click(),
    );
    expect(numbers()).toEqual([
      ['combat-number heal incoming large', 'PREVIEW · Healing · BIG+382Aldric · Preview heal'],
      ['combat-number damage outgoing large', 'PREVIEW · Damage dealt · BIG−714Preview enemy · Preview hit'],
    ]);
    act(() => elementOf<HTMLButtonElement>('.combat-hud-controls button').click());
    expect(changes.map((settings) => settings.unlocked)).toEqual([true]);
  });

  it('moves an unlocked panel by its grip with the arrow keys, and a locked one not at all', () => {
    const { changes } = overlay({ unlocked: true, positions: { party: { x: 0.5, y: 0.5 } } });
    const grip = (name: string) => elementOf<HTMLButtonElement>(`button[aria-label="${name}"]`);
    const press = (name: string, key: string, shiftKey = false) =>
      act(() => {
        grip(name).dispatchEvent(new KeyboardEvent('keydown', { key, shiftKey, bubbles: true }));
      });
    expect(elementOf('section[aria-label="Party overlay"]').className).toBe('combat-hud-panel movable');
    expect(grip('Move party overlay').textContent).toBe('Party & self ⠿ drag');
    press('Move party overlay', 'ArrowLeft');
    press('Move party overlay', 'ArrowDown', true);
    press('Move party overlay', 'Enter');
    // The enemy overlay starts from its corner: top right in a wide overlay, bottom right in a narrow one.
    press('Move enemy overlay', 'ArrowLeft');
    expect(changes.map((settings) => settings.positions)).toEqual([
      { party: { x: 0.48, y: 0.5 } },
      { party: { x: 0.5, y: 0.6 } },
      { party: { x: 0.5, y: 0.5 }, enemies: { x: 0.98, y: 1 } },
    ]);

    page?.unmount();
    const locked = overlay();
    expect(grip('Locked party overlay').textContent).toBe('Party & self · locked');
    expect(grip('Locked enemy overlay').title).toBe('Use Move frames to unlock positions');
    press('Locked party overlay', 'ArrowLeft');
    expect(locked.changes).toEqual([]);
  });

  it('shows the party and the room in its panels, with this character as master', () => {
    const { game } = overlay();
    act(() => game.gmcp('Char.Vitals', { hp: 40, maxhp: 80, mana: 0, maxmana: 0, mv: 10, maxmv: 10 }));
    act(() =>
      game.gmcp('Room.Mobs', [{ name: 'a grey rabbit', target: 'rabbit', npc: true, health_pct: 50 }]),
    );
    expect(elementOf('section[aria-label="Party overlay"] .unit-name').textContent).toContain('Aldric');
    expect(elementOf('section[aria-label="Enemy overlay"] .unit-name').textContent).toBe('a grey rabbit');
  });
});
