/**
 * The edits that bring a prototype's extra looks from the saved list to the draft's: "unextra" for a look
 * the draft no longer has, "extra" for a new or changed one.
 */
import { edit, isBlank, lookKey, normalizeText } from './diffText';
import type { FieldEdit, Look } from './prototypeRecord';

export interface LookRules {
  /**
   * Objects send a look even when its text is blank. Rooms do not, and a room look whose text the builder
   * blanked is removed instead: the game would otherwise keep the old text.
   */
  readonly sendBlankText: boolean;
  readonly removeLabel: (words: string) => string;
  readonly lookLabel: (words: string) => string;
}

export function lookEdits(saved: readonly Look[], draft: readonly Look[], rules: LookRules): FieldEdit[] {
  const drafted = draft.filter((look) => !isBlank(look.words));
  const draftByKey = new Map<string, Look>();
  for (const look of drafted)
    if (!draftByKey.has(lookKey(look.words))) draftByKey.set(lookKey(look.words), look);
  const savedByKey = new Map<string, Look>();
  for (const look of saved)
    if (!savedByKey.has(lookKey(look.words))) savedByKey.set(lookKey(look.words), look);

  const removed = saved.flatMap((look) => {
    const match = draftByKey.get(lookKey(look.words));
    const gone = match === undefined || (!rules.sendBlankText && isBlank(match.text));
    return gone ? [edit('unextra', look.words.trim(), rules.removeLabel(look.words))] : [];
  });
  const written = drafted.flatMap((look) => {
    if (!rules.sendBlankText && isBlank(look.text)) return [];
    const match = savedByKey.get(lookKey(look.words));
    const words = look.words.trim();
    const text = normalizeText(look.text);
    const same = match !== undefined && match.words.trim() === words && normalizeText(match.text) === text;
    return same ? [] : [edit('extra', `${words} = ${text}`, rules.lookLabel(look.words))];
  });
  return [...removed, ...written];
}
