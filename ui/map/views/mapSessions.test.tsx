import { act, Profiler } from 'react';
import { afterEach, expect, it } from 'vitest';
import type { GameSession } from '../../session/gameSession';
import { testSession } from '../../testing/gameSessionTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { useMapSessions } from './mapSessions';

const IAC = 255;
const WILL = 251;
const GMCP = 201;

let rendered: Rendered | undefined;
let draws = 0;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function Maps({ sessions }: { sessions: readonly GameSession[] }) {
  useMapSessions(sessions);
  return null;
}

const door = (state: string) => ({ north: { state } });
const vitals = (hp: number) => ({ hp, maxhp: 20, mana: 0, maxmana: 0, mv: 5, maxmv: 5 });

it('draws the maps again for what they show of a character, and not for its vitals or a repeated room', () => {
  const { session, pipes } = testSession('telnet');
  session.connect();
  const game = pipes[0];
  game.handlers.open();
  game.bytes(IAC, WILL, GMCP);
  game.gmcp('Char.Status', { name: 'Alda', level: 3, class: 'Cleric' });
  game.gmcp('Room.Info', { num: 3001, doors: door('open') });
  draws = 0;
  rendered = renderInPage(
    <Profiler id="maps" onRender={() => (draws += 1)}>
      <Maps sessions={[session]} />
    </Profiler>,
  );
  const steps: [pkg: string, data: unknown, drawn: boolean][] = [
    ['Char.Vitals', vitals(10), false],
    ['Room.Info', { num: 3001, doors: door('open') }, false],
    ['Room.Info', { num: 3001, doors: door('closed') }, true],
    ['Room.Info', { num: 3002, doors: door('closed') }, true],
    ['Char.Vitals', vitals(12), false],
    ['Char.Status', { name: 'Alda', level: 3, class: 'Cleric' }, false],
    ['Char.Status', { name: 'Alda', level: 4, class: 'Cleric' }, true],
    ['Char.Status', { name: 'Alda', level: 4, class: 'Cleric', monk: { companion: { name: 'Ysa' } } }, true],
    ['Char.Status', { name: 'Alda', level: 4, class: 'Cleric', monk: { companion: { name: 'Ysa' } } }, false],
  ];
  for (const [pkg, data, drawn] of steps) {
    const before = draws;
    act(() => game.gmcp(pkg, data));
    expect([pkg, data, draws > before]).toEqual([pkg, data, drawn]);
  }
});
