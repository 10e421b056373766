/** The ordered field edits that bring a saved room to its draft. */
import { edit, normalizeText, sameJson, scalarEdit, toggledFlags } from './diffText';
import { lookEdits } from './lookDiff';
import type { FieldEdit, RoomExit, RoomMotion, RoomRecord } from './prototypeRecord';

const DOOR_FLAGS = ['IS-DOOR', 'ISDOOR', 'DOOR'];

/** An exit that leads somewhere; one with `to` -1 counts as absent on either side. */
export const leadsSomewhere = (exit: RoomExit): boolean => exit.to >= 0;

/** What the game stores of an exit, in the order the "exit" edit writes it. */
export function comparedExit(exit: RoomExit) {
  return {
    dir: exit.dir,
    to: exit.to,
    key: exit.key,
    keywords: normalizeText(exit.keywords),
    description: normalizeText(exit.description),
    resetState: exit.resetState ?? null,
    hasDoor: exit.door.some((flag) => DOOR_FLAGS.includes(flag)),
    pickproof: exit.door.includes('PICKPROOF'),
  };
}

const isMarked = (exit: RoomExit): boolean => exit.bothWays === true || exit.syncReciprocal === true;

function exitValue(exit: RoomExit, saved: RoomExit | undefined): string {
  const { resetState, ...rest } = comparedExit(exit);
  const keepReset = saved === undefined || resetState !== (saved.resetState ?? null) || isMarked(exit);
  const { hasDoor, pickproof, ...head } = rest;
  return JSON.stringify({
    ...head,
    ...(keepReset && { resetState }),
    hasDoor,
    pickproof,
    ...(exit.bothWays === true && { bothWays: true }),
    ...(exit.syncReciprocal === true && { syncReciprocal: true }),
  });
}

function exitEdits(saved: readonly RoomExit[], draft: readonly RoomExit[]): FieldEdit[] {
  const savedExits = saved.filter(leadsSomewhere);
  const draftExits = draft.filter(leadsSomewhere);
  const changed = draftExits.flatMap((exit) => {
    const before = savedExits.find((other) => other.dir === exit.dir);
    const differs = before === undefined || !sameJson(comparedExit(before), comparedExit(exit));
    return differs || isMarked(exit) ? [edit('exit', exitValue(exit, before), `${exit.dir} exit`)] : [];
  });
  const removed = savedExits
    .filter((exit) => !draftExits.some((other) => other.dir === exit.dir))
    .map((exit) => edit('exit', JSON.stringify({ dir: exit.dir, to: -1 }), `remove ${exit.dir} exit`));
  return [...changed, ...removed];
}

/** A current counts only when it carries things somewhere. */
function activeMotion(motion: RoomMotion | null | undefined) {
  if (!motion || !(motion.destination > 0)) return null;
  const { destination, interval, ignoreFly, ignoreBoat } = motion;
  return { destination, interval, ignoreFly, ignoreBoat, text: normalizeText(motion.text) };
}

export function roomEdits(saved: RoomRecord, draft: RoomRecord): FieldEdit[] {
  const motion = activeMotion(draft.motion);
  return [
    ...scalarEdit('name', 'name', saved.name, draft.name),
    ...scalarEdit('description', 'description', saved.description, draft.description),
    ...scalarEdit('sector', 'sector', saved.sector, draft.sector),
    ...toggledFlags(saved.flags, draft.flags).map((flag) => edit('flag', flag, `flag ${flag}`)),
    ...(sameJson(activeMotion(saved.motion), motion)
      ? []
      : [edit('motion', JSON.stringify(motion), 'room current')]),
    ...exitEdits(saved.exits, draft.exits),
    ...lookEdits(saved.looks, draft.looks, {
      sendBlankText: false,
      removeLabel: (words) => `remove "${words.trim()}"`,
      lookLabel: (words) => `look at "${words.trim()}"`,
    }),
  ];
}

/**
 * The draft without the both-ways and reciprocal marks of exits the saved room already holds as drafted.
 * A mark asks for work on another room, which this room's record cannot show; once its own exit is stored,
 * the mark has been acted on, and keeping it would send the exit again on every save.
 */
export function clearFulfilledExitMarks(saved: RoomRecord, draft: RoomRecord): RoomRecord {
  const fulfilled = (exit: RoomExit) =>
    isMarked(exit) &&
    leadsSomewhere(exit) &&
    saved.exits.some((other) => leadsSomewhere(other) && sameJson(comparedExit(other), comparedExit(exit)));
  if (!draft.exits.some(fulfilled)) return draft;
  return {
    ...draft,
    exits: draft.exits.map((exit) => {
      if (!fulfilled(exit)) return exit;
      const { bothWays: _both, syncReciprocal: _sync, ...plain } = exit;
      return plain;
    }),
  };
}
