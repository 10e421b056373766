/**
 * The game's help files: the entries `help <word>` reads and builders edit. A builder opens one entry at a time;
 * while it is open nobody else may open it, and field edits change only the open copy until it is saved.
 */
import { abilities, classOrder, type Ability } from './classes';
import { helpTopics } from './commands/help';
import { wrap } from './commands/look';

export interface HelpEntry {
  tag: string;
  /** Comma-separated; each keyword finds the entry. */
  keywords: string;
  /** One level per class in `classOrder` order; 0 where the class does not learn it. */
  levels: number[];
  cost: string;
  body: string;
}

/** The help file's field sizes in bytes; the game stores no longer value. */
export const HELP_FIELD_BYTES = { tag: 63, keywords: 255, cost: 127, body: 8191 } as const;
export const MAX_HELP_LEVEL = 30;
/** Index names per "Builder.Help.List" page. */
export const HELP_LIST_PAGE = 20;

export type HelpOutcome = { ok: true; message: string } | { ok: false; message: string };

const utf8Bytes = (text: string): number => Buffer.byteLength(text, 'utf8');
const keywordsOf = (entry: HelpEntry): string[] =>
  entry.keywords
    .split(',')
    .map((word) => word.trim().toLowerCase())
    .filter(Boolean);

/** Levels and cost an ability's help file starts from: who learns it when, and what it costs. */
export function abilityDefaults(ability: Ability): { levels: number[]; cost: string } {
  const levels = classOrder.map((name) => ability.classes[name] ?? 0);
  const onlyNinjas = Object.keys(ability.classes).every((name) => name === 'Ninja');
  const resource = onlyNinjas ? 'Shadow Points (SP)' : 'Mana (M)';
  return { levels, cost: ability.mana > 0 ? `${ability.mana} ${resource}` : '' };
}

/** The first topics a newcomer reads; every general topic points to them. */
const related = (topic: string): string =>
  ['movement', 'combat', 'items']
    .filter((other) => other !== topic)
    .map((other) => other.toUpperCase())
    .join(', ');

function seedEntries(): HelpEntry[] {
  const topics = Object.entries(helpTopics).map(([topic, body]) => ({
    tag: topic,
    keywords: topic.toUpperCase(),
    levels: classOrder.map(() => 0),
    cost: '',
    body: `${wrap(body, 78, '')}\nSee also: ${related(topic)}\n`,
  }));
  const skills = abilities.map((ability) => ({
    tag: ability.name,
    keywords: ability.name.toUpperCase(),
    ...abilityDefaults(ability),
    body: `Usage: ${ability.kind === 'spell' ? `cast '${ability.name}'` : ability.name}\n\n${wrap(ability.description, 78, '')}\nSee also: ${ability.kind === 'spell' ? 'SPELLS' : 'COMBAT'}\n`,
  }));
  return [...topics, ...skills];
}

interface OpenEntry {
  /** The entry as saved, or null for one the game does not hold yet. */
  saved: HelpEntry | null;
  draft: HelpEntry;
}

export class HelpFiles {
  private readonly entries: HelpEntry[] = seedEntries();
  /** The entry each builder holds open, by character name in lower case. */
  private readonly open = new Map<string, OpenEntry>();

  /** The entry a word finds: a keyword equal to it, else one beginning with it. */
  find(word: string): HelpEntry | undefined {
    const wanted = word.trim().toLowerCase();
    if (wanted === '') return undefined;
    return (
      this.entries.find((entry) => keywordsOf(entry).includes(wanted)) ??
      this.entries.find((entry) => keywordsOf(entry).some((keyword) => keyword.startsWith(wanted)))
    );
  }

  /** Every entry by its name (its keywords), sorted. */
  index(): HelpEntry[] {
    return [...this.entries].sort((a, b) => a.keywords.localeCompare(b.keywords));
  }

  /** One page of the index from `cursor`, with the cursor of the next. */
  page(cursor: number): { entries: HelpEntry[]; more: boolean; next: number } {
    const all = this.index();
    const next = cursor + HELP_LIST_PAGE;
    return { entries: all.slice(cursor, next), more: next < all.length, next };
  }

  opened(builder: string): HelpEntry | undefined {
    return this.open.get(builder.toLowerCase())?.draft;
  }

  /**
   * Opens the entry `name` finds for `builder`, or a new one named so when none does or `fresh` is asked for;
   * any entry the builder held before is released. Refused while another builder holds it.
   */
  openEntry(builder: string, name: string, fresh: boolean): { entry: HelpEntry; isNew: boolean } | string {
    const wanted = name.trim();
    if (wanted === '') return 'Give the help topic to open.';
    const saved = fresh ? undefined : this.find(wanted);
    const holder = saved && this.holderOf(saved);
    if (holder && holder !== builder.toLowerCase())
      return `${holder.charAt(0).toUpperCase()}${holder.slice(1)} is editing the help entry ${saved.tag}.`;
    const draft: HelpEntry = saved
      ? { ...saved, levels: [...saved.levels] }
      : {
          tag: wanted,
          keywords: wanted.toUpperCase(),
          levels: classOrder.map(() => 0),
          cost: '',
          body: '',
        };
    this.open.set(builder.toLowerCase(), { saved: saved ?? null, draft });
    return { entry: draft, isNew: !saved };
  }

  release(builder: string): boolean {
    return this.open.delete(builder.toLowerCase());
  }

  /** Changes one field of the builder's open entry. */
  setField(builder: string, field: string, value: string, index: number | undefined): HelpOutcome {
    const draft = this.opened(builder);
    if (!draft) return { ok: false, message: 'You have no help entry open.' };
    const sized = (name: keyof typeof HELP_FIELD_BYTES, label: string): HelpOutcome | undefined =>
      utf8Bytes(value) > HELP_FIELD_BYTES[name]
        ? { ok: false, message: `${label} ${HELP_FIELD_BYTES[name]} bytes.` }
        : undefined;
    switch (field) {
      case 'tag':
      case 'keywords': {
        const long = sized(field, field === 'tag' ? 'Help tag exceeds' : 'Help keywords exceed');
        if (long) return long;
        if (/[~\r\n]/.test(value))
          return { ok: false, message: `The help ${field} may not hold ~ or new lines.` };
        draft[field] = value.trim();
        return { ok: true, message: `Help ${field} set.` };
      }
      case 'cost': {
        const long = sized('cost', 'Help cost exceeds');
        if (long) return long;
        if (/[~\r\n]/.test(value))
          return { ok: false, message: 'The help cost may not hold ~ or new lines.' };
        draft.cost = value.trim();
        return { ok: true, message: 'Help cost set.' };
      }
      case 'level': {
        const level = Number(value.trim());
        if (index === undefined || !Number.isInteger(index) || index < 0 || index >= classOrder.length)
          return { ok: false, message: `Give a class index from 0 to ${classOrder.length - 1}.` };
        if (value.trim() === '' || !Number.isInteger(level) || level < 0 || level > MAX_HELP_LEVEL)
          return { ok: false, message: `A class level is a whole number from 0 to ${MAX_HELP_LEVEL}.` };
        draft.levels[index] = level;
        return { ok: true, message: `${classOrder[index]} level set to ${level}.` };
      }
      case 'body.clear':
        draft.body = '';
        return { ok: true, message: 'Help body cleared.' };
      case 'body.replace':
        if (utf8Bytes(value) > HELP_FIELD_BYTES.body)
          return { ok: false, message: `Help body exceeds ${HELP_FIELD_BYTES.body} bytes.` };
        draft.body = value.replace(/\r\n?/g, '\n');
        return { ok: true, message: 'Help body replaced.' };
      default:
        return { ok: false, message: `A help entry has no field ${field}.` };
    }
  }

  /** Stores the builder's open entry in the index and releases it. */
  save(builder: string): HelpOutcome {
    const open = this.open.get(builder.toLowerCase());
    if (!open) return { ok: false, message: 'You have no help entry open.' };
    const { saved, draft } = open;
    if ([draft.tag, draft.keywords, draft.body].some((value) => value.trim() === ''))
      return { ok: false, message: 'Tag, keywords and body are required.' };
    const clash = this.entries.find(
      (entry) => entry !== saved && keywordsOf(entry).some((word) => keywordsOf(draft).includes(word)),
    );
    if (clash)
      return { ok: false, message: `The help entry ${clash.tag} already uses one of these keywords.` };
    const at = saved ? this.entries.indexOf(saved) : -1;
    if (at >= 0) this.entries[at] = draft;
    else this.entries.push(draft);
    this.release(builder);
    return { ok: true, message: `Help entry ${draft.tag} saved and re-indexed.` };
  }

  /** Removes the builder's open entry from the index and releases it. */
  remove(builder: string): HelpOutcome {
    const open = this.open.get(builder.toLowerCase());
    if (!open) return { ok: false, message: 'You have no help entry open.' };
    if (!open.saved) return { ok: false, message: 'This help entry is not saved yet.' };
    const at = this.entries.indexOf(open.saved);
    if (at >= 0) this.entries.splice(at, 1);
    this.release(builder);
    return { ok: true, message: `Help entry ${open.saved.tag} deleted and re-indexed.` };
  }

  private holderOf(entry: HelpEntry): string | undefined {
    return [...this.open].find(([, open]) => open.saved === entry)?.[0];
  }
}
