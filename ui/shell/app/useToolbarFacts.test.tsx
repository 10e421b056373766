import { act } from 'react';
import { afterEach, expect, it } from 'vitest';
import type { GameSession } from '../../session/gameSession';
import { testSession, type TestPipe } from '../../testing/gameSessionTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { useToolbarFacts, type ToolbarFacts } from './useToolbarFacts';

const IAC = 255;
const WILL = 251;
const GMCP = 201;

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function connected(): { session: GameSession; game: TestPipe } {
  const { session, pipes } = testSession('telnet');
  session.connect();
  const game = pipes[0];
  game.handlers.open();
  game.bytes(IAC, WILL, GMCP);
  return { session, game };
}

function Facts({ sessions, draws }: { sessions: readonly GameSession[]; draws: ToolbarFacts[] }) {
  draws.push(useToolbarFacts(sessions));
  return null;
}

it('draws the toolbar again when a builder logs in, not when vitals, level or room move', () => {
  const { session, game } = connected();
  const draws: ToolbarFacts[] = [];
  rendered = renderInPage(<Facts sessions={[session]} draws={draws} />);
  const steps: [pkg: string, data: unknown, draws: number, builder: boolean][] = [
    ['Char.Vitals', { hp: 10, maxhp: 20, mana: 0, maxmana: 0, mv: 5, maxmv: 5 }, 1, false],
    ['Char.Status', { name: 'Alda', level: 3 }, 1, false],
    ['Room.Info', { num: 3001 }, 1, false],
    ['Char.Status', { name: 'Alda', level: 4, builder: true }, 2, true],
    ['Char.Vitals', { hp: 12, maxhp: 20, mana: 0, maxmana: 0, mv: 5, maxmv: 5 }, 2, true],
    ['Char.Status', { name: 'Alda', level: 5, builder: true }, 2, true],
    ['Char.Status', { name: 'Alda', level: 5, builder: false }, 3, false],
  ];
  for (const [pkg, data, count, builder] of steps) {
    act(() => game.gmcp(pkg, data));
    expect([pkg, draws.length, draws[draws.length - 1].access.builder]).toEqual([pkg, count, builder]);
  }
  // A draw for another reason keeps the same facts, so the toolbar's own memos hold.
  rendered.rerender(<Facts sessions={[session]} draws={draws} />);
  expect(draws[draws.length - 1]).toBe(draws[draws.length - 2]);
});
