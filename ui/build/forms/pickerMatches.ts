/**
 * How the prototype picker finds an item or mobile as the builder types: by the start of its number, or by
 * words of its name and keywords, nearest first (the exact number, then this zone, then names that begin
 * with the first word).
 */
import type { Codex } from '../../map/codex';
import type { LibraryItem, LibraryMob } from '../../map/library/codexIndex';

export interface PickerCandidate {
  readonly vnum: number;
  readonly name: string;
  readonly keywords: string;
  readonly zone: number | null;
}

const MATCH_LIMIT = 12;
const article = /^(a|an|the|some)\s+/;

export function pickerMatches(
  candidates: readonly PickerCandidate[],
  typed: string,
  zone: number | null,
): PickerCandidate[] {
  const query = typed.trim().toLowerCase();
  if (query === '') return [];
  const words = query.split(/\s+/);
  const matches = /^\d+$/.test(query)
    ? candidates.filter((candidate) => String(candidate.vnum).startsWith(query))
    : candidates.filter((candidate) => {
        const name = candidate.name.toLowerCase();
        const keywords = candidate.keywords.toLowerCase();
        return words.every((word) => name.includes(word) || keywords.includes(word));
      });
  const score = (candidate: PickerCandidate) =>
    (String(candidate.vnum) === query ? 0 : 4) -
    (zone !== null && candidate.zone === zone ? 2 : 0) -
    (candidate.name.toLowerCase().replace(article, '').startsWith(words[0]) ? 1 : 0);
  return matches
    .map((candidate) => ({ candidate, score: score(candidate) }))
    .sort(
      (a, b) =>
        a.score - b.score ||
        a.candidate.name.length - b.candidate.name.length ||
        a.candidate.vnum - b.candidate.vnum,
    )
    .slice(0, MATCH_LIMIT)
    .map(({ candidate }) => candidate);
}

export type TypedPick = { vnum: number; keywords: string; message?: string } | { message: string } | null;

/**
 * What leaving the field with a typed query takes: a whole number from 1, named by its candidate when the
 * library knows it (and flagged as unverified when a library that checks picks does not), a sentence for
 * digits that are no valid number, and nothing for a query of words.
 */
export function typedPick(
  typed: string,
  candidates: readonly PickerCandidate[],
  verifies: boolean,
): TypedPick {
  const query = typed.trim();
  if (!/^\d+$/.test(query)) return null;
  const vnum = Number(query);
  if (!Number.isSafeInteger(vnum) || vnum < 1) return { message: 'Enter a valid positive prototype number.' };
  const known = candidates.find((candidate) => candidate.vnum === vnum);
  if (known) return { vnum, keywords: known.keywords };
  return verifies
    ? {
        vnum,
        keywords: '',
        message: `#${vnum} is unverified in the current Library snapshot. No name or keyword was supplied.`,
      }
    : { vnum, keywords: '' };
}

/**
 * What the picker can offer: the snapshot's items (kind "item") or mobiles (any other kind), or without a
 * snapshot the rows the form already has, all of them in the current zone.
 */
export function pickerCandidates(
  codex: Codex | null,
  kind: string,
  fallback: readonly (readonly [vnum: number, name: string])[],
  zone: number | null,
): PickerCandidate[] {
  if (!codex)
    return fallback
      .filter(([vnum, name]) => Number.isSafeInteger(vnum) && typeof name === 'string')
      .map(([vnum, name]) => ({ vnum, name, keywords: '', zone }));
  const records = (kind === 'item' ? codex.items : codex.mobs) as readonly (LibraryItem | LibraryMob)[];
  return records.map((record) => ({
    vnum: record.vnum,
    name: record.name,
    keywords: record.keywords ?? '',
    zone: record.zone ?? null,
  }));
}
