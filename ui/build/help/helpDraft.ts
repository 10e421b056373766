/**
 * The open help entry as the editor holds it: whether the draft still matches the entry the game sent, and
 * how the help index shows each topic.
 */
import { classLevelsText, HELP_CLASSES } from './helpPreview';
import type { Payload } from '../../session/builder/builderReplies';
import type { HelpDraft } from '../../session/builder/helpRequests';

/** The fields a save writes, with levels as the ten texts the game is sent, so 10 and "10" compare equal. */
const savedFields = (entry: HelpDraft) => [
  entry.tag,
  entry.keywords,
  ...HELP_CLASSES.map((_, index) => String(entry.levels?.[index] ?? '0')),
  String(entry.cost),
  entry.body,
  entry.bodyClearRequested === true,
];

/** The draft would change the game's entry: it is new, or differs from the entry as opened. */
export const helpChanged = (saved: HelpDraft, draft: HelpDraft): boolean =>
  draft.is_new === true || JSON.stringify(savedFields(saved)) !== JSON.stringify(savedFields(draft));

/** The badge of a help index row: a class skill with its levels, a general topic, or neither known. */
export function helpIndexBadge(entry: Payload): string {
  if (entry.skill === false) return 'Gen';
  if (entry.skill !== true) return 'Type unknown';
  const levels = Array.isArray(entry.levels) ? (entry.levels as unknown[]).map(String) : [];
  return `Skill: ${classLevelsText(levels) || 'class ability'}`;
}

/** An ability's default levels and cost. */
export interface HelpDefaults {
  readonly levels: readonly number[];
  readonly cost: string;
}

/** The ability defaults the game sent, or null when it sent none it could mean. */
export function helpDefaultsOf(value: unknown): HelpDefaults | null {
  if (typeof value !== 'object' || value === null || !Array.isArray((value as Payload).levels)) return null;
  const { levels, cost } = value as { levels: unknown[]; cost?: unknown };
  return {
    levels: HELP_CLASSES.map((_, index) => {
      const level = Number(levels[index] ?? 0);
      return Number.isInteger(level) && level >= 0 ? level : 0;
    }),
    cost: typeof cost === 'string' ? cost : '',
  };
}
