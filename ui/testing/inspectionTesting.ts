/** An engine session logged in with inspection on, played through a test pipe. */
import type { GameSession } from '../session/gameSession';
import { testSession, type TestPipe } from './gameSessionTesting';

export function inspectingSession(features: object = { inspection: { status: 'implemented' } }): {
  session: GameSession;
  pipe: TestPipe;
} {
  const { session, pipes } = testSession('direct');
  session.connect();
  const pipe = pipes[0];
  pipe.handlers.open();
  pipe.frame({ type: 'hello', version: 1, capabilities: ['input', 'request'], features });
  pipe.frame({ type: 'event', package: 'Char.Status', data: { name: 'Mirelle', level: 10 } });
  return { session, pipe };
}

/** Answers the request number `index` (counting every request the session sent) with `fields`. */
export function answer(pipe: TestPipe, index: number, fields: object): void {
  const request = pipe.requests()[index];
  pipe.frame({ type: 'response', id: request.id, method: request.method, ...fields });
}

/** The card requests sent so far, as [method, params]. */
export function cardRequests(pipe: TestPipe): [string, Record<string, unknown>][] {
  return pipe
    .requests()
    .filter((request) => request.method.endsWith('.Inspect'))
    .map((request) => [request.method, request.params]);
}

export const itemAnswer = (item: object = { name: 'a short sword', known: true }, extra: object = {}) => ({
  version: 1,
  item,
  comparisons: [],
  ...extra,
});

export const abilityAnswer = {
  version: 1,
  kind: 'spell',
  name: 'bless',
  ownClass: { name: 'Cleric', level: 10, requiredLevel: 5, proficiency: 75, eligible: true },
  cost: { status: 'available', mana: 5 },
  requirements: { minimumPosition: 'Standing', targets: ['yourself', 'an ally'] },
  guide: { status: 'available', text: 'A blessing that steadies the hand.' },
  coverage: { text: 'Known by: Cleric 5.' },
};
