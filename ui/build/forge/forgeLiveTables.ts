/**
 * The live Forge tables: typed drafts per cell, what a cell is marked, and the save that tries every
 * changed cell. A cell the game refuses keeps its draft, so the builder can see and mend what they typed.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { refusal } from '../../session/builder/builderReplies';
import { forgeRules, forgeSet } from '../../session/builder/lootRequests';
import { differsFromDefault, forgeCellKey, forgeRowOf, type ForgeRow } from './forgeTables';

export const LOADING_FORGE_RULES = 'Loading the forge rules…';

/** Drafts by cell key, as typed. */
export type ForgeDrafts = Readonly<Record<string, string>>;

/** What a cell input keeps of typed text: digits and "-". */
export const forgeDraftText = (typed: string): string => typed.replace(/[^\d-]/g, '');

/** A draft as a number, or undefined when it is empty or no number. */
function draftValue(text: string | undefined): number | undefined {
  if (text === undefined || text.trim() === '') return undefined;
  const value = Number(text);
  return Number.isFinite(value) ? value : undefined;
}

export interface ForgeCellMarks {
  /** A draft that differs from the stored value. */
  readonly unsaved: boolean;
  /** The stored value is not the built-in default. */
  readonly differs: boolean;
  /** The draft is no number or lies outside the allowed range. */
  readonly bad: boolean;
  /** "↺" is offered: the value differs from its default and no draft hides it. */
  readonly resettable: boolean;
}

export function forgeCellMarks(row: ForgeRow, draft: string | undefined): ForgeCellMarks {
  const value = draftValue(draft);
  const typed = draft !== undefined && draft !== '';
  return {
    unsaved: draft !== undefined && draft !== String(row[4]),
    differs: differsFromDefault(row),
    bad: typed && (value === undefined || value < row[6] || value > row[7]),
    resettable: differsFromDefault(row) && draft === undefined,
  };
}

/** The cells with a number drafted that is not their value, across every table. */
export const changedForgeCells = (rows: readonly ForgeRow[], drafts: ForgeDrafts): ForgeRow[] =>
  rows.filter((row) => {
    const value = draftValue(drafts[forgeCellKey(row)]);
    return value !== undefined && value !== row[4];
  });

export function forgeSaveLabel(changed: number, busy: boolean): string {
  if (busy) return 'Saving…';
  if (changed === 0) return 'No changes';
  return `Save ${changed} value${changed === 1 ? '' : 's'}`;
}

/** Every row of the game's tables, unreadable rows left out. */
export async function loadForgeRows(client: BuilderClient): Promise<ForgeRow[]> {
  return (await forgeRules(client)).flatMap((row) => {
    const read = forgeRowOf(row);
    return read ? [read] : [];
  });
}

/**
 * The row the game stored: its "Builder.Forge.Row" as a row or {row}. Without one the request hands back
 * the row it was given, which then takes the value sent.
 */
function storedRow(reply: unknown, sent: ForgeRow, value: number): ForgeRow {
  const [table, key, field, index, , defaultValue, min, max] = sent;
  const stored =
    reply === sent ? undefined : (forgeRowOf(reply) ?? forgeRowOf((reply as { row?: unknown }).row));
  return stored ?? [table, key, field, index, value, defaultValue, min, max];
}

export interface ForgeSaveOutcome {
  readonly rows: readonly ForgeRow[];
  /** The drafts still open: the refused cells' and those that are no number. */
  readonly drafts: ForgeDrafts;
  readonly note: string;
}

/** Saves every changed cell in turn; refused ones are listed and keep their drafts. */
export async function saveForgeCells(
  client: BuilderClient,
  rows: readonly ForgeRow[],
  drafts: ForgeDrafts,
): Promise<ForgeSaveOutcome> {
  let current = rows;
  let saved = 0;
  const refusedKeys = new Set<string>();
  const refused: string[] = [];
  for (const row of changedForgeCells(rows, drafts)) {
    const key = forgeCellKey(row);
    const value = draftValue(drafts[key]) as number;
    const reply = await forgeSet(client, row, value).catch(() => undefined);
    if (reply?.ok) {
      const stored = storedRow(reply.row, row, value);
      current = current.map((old) => (forgeCellKey(old) === key ? stored : old));
      saved += 1;
    } else {
      refusedKeys.add(key);
      refused.push(`${row[1]} ${row[2]}`);
    }
  }
  // What the game refused, and text that is no number, stay for the builder to mend; the rest is saved.
  const kept = Object.fromEntries(
    Object.entries(drafts).filter(
      ([key, text]) => refusedKeys.has(key) || (text.trim() !== '' && draftValue(text) === undefined),
    ),
  );
  const note =
    refused.length > 0
      ? `Not saved (out of range?): ${refused.join(', ')}.`
      : `Saved ${saved} value${saved === 1 ? '' : 's'}. New drops use them at once.`;
  return { rows: current, drafts: kept, note };
}

/** Puts one cell back to its default; gives the stored row, or throws the game's refusal. */
export async function resetForgeCell(client: BuilderClient, row: ForgeRow): Promise<ForgeRow> {
  const reply = await forgeSet(client, row, 'default');
  if (!reply.ok) throw refusal({ message: reply.message });
  return storedRow(reply.row, row, row[5]);
}

/** The line under the tables: how many values differ from their defaults. */
export function forgeFooter(rows: readonly ForgeRow[]): string {
  const n = rows.filter(differsFromDefault).length;
  return (
    'A blue cell is an unsaved change; a gold one differs from the built-in default (↺ puts it back). Hover a cell for its default and allowed range. ' +
    (n === 1 ? '1 value is' : `${n} values are`) +
    ' changed from the defaults in all. Check a change in the game with forgetest.'
  );
}
