// Proof that the page did not act, without waiting a while to see: the game sends a line that a trigger
// answers. The page handles a window's game output in order and sends its commands in order on the one
// connection, so once that answer has reached the game, the page had handled everything the game sent
// before the line and had sent everything it was going to send for it.
import type { Sim } from '../../../sim/sim';

const bell = 'Far away, a temple bell strikes once.';
/** What the fence's trigger sends: a command nothing else in these files sends. */
export const fenceAnswer = 'who';

/** The trigger that answers the fence; it belongs in a profile every character of the file runs. */
export const fenceTrigger = {
  id: 't-fence',
  name: 'Answer the bell',
  enabled: true,
  scope: 'all',
  when: { kind: 'text', match: 'contains', pattern: bell },
  actions: [{ type: 'send', command: fenceAnswer, as: 'self' }],
} as const;

/** Sends the fence to every client of `ids` and resolves once each has answered it. */
export async function passFence(sim: Sim, ...ids: string[]): Promise<void> {
  const starts = ids.map((id) => sim.recorded(id).lines.length);
  for (const id of ids) sim.inject(id, { line: bell });
  await sim.until(() =>
    ids.every((id, at) => sim.recorded(id).lines.slice(starts[at]).includes(fenceAnswer)),
  );
}

/** The commands client `id` sent from its line `from` on, every one the page was going to send by now. */
export async function sentBeforeFence(sim: Sim, id: string, from: number): Promise<string[]> {
  const start = sim.recorded(id).lines.length;
  await passFence(sim, id);
  const lines = sim.recorded(id).lines;
  return lines.slice(from, lines.indexOf(fenceAnswer, start));
}
