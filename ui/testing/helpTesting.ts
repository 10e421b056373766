/**
 * A small help library for tests of the help editor: it keeps entries by tag, holds the one the character
 * opened, answers the help requests from them, and remembers what it was sent.
 */
import { answeringSession, type ScriptedSession } from './builderTesting';

export interface StoredHelp {
  tag: string;
  keywords: string;
  levels: number[];
  cost: string;
  body: string;
}

type Packages = [string, Record<string, unknown>][];

const noLevels = () => [0, 0, 0, 0, 0, 0, 0, 0, 0, 0];

export const slowHelp = (): StoredHelp => ({
  tag: 'slow',
  keywords: 'SLOW',
  levels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 12],
  cost: 'Sing: 20 Mana (M) | Play: 15 Mana (M)',
  body: [
    'Prompt:     ♫ LS ♫',
    'A lulling harmony drags at the limbs of every foe in the room.',
    '',
    "Usage: sing 'slow' <target>",
    "       play 'slow'",
    '',
    'See also: BARD, "BATTLE HARMONIES"',
    '',
  ].join('\n'),
});

export const bankHelp = (): StoredHelp => ({
  tag: 'bank',
  keywords: 'BANK',
  levels: noLevels(),
  cost: '',
  body: 'Banks keep your gold while you adventure.\n\nUsage: deposit <amount>\n\nSee also: GOLD\n',
});

export class HelpGame {
  readonly entries = new Map<string, StoredHelp>();
  readonly session: ScriptedSession;
  /** The entry the character holds open, with its unsaved field values. */
  opened: (StoredHelp & { isNew: boolean }) | null = null;
  /** A test sets this to make the next reply of a package a refusal with that message. */
  readonly refuse = new Map<string, string>();

  constructor(...entries: StoredHelp[]) {
    for (const entry of [slowHelp(), bankHelp(), ...entries]) this.entries.set(entry.tag, entry);
    this.entries.set('gold', { ...bankHelp(), tag: 'gold', keywords: 'GOLD', body: 'Coins.\n' });
    this.session = answeringSession((pkg, data) => this.reply(pkg, data));
  }

  private result(ok: boolean, message: string): Packages {
    return [['Builder.Help.Result', { ok, message }]];
  }

  private reply(pkg: string, data: Record<string, unknown>): Packages {
    const refusal = this.refuse.get(pkg);
    if (refusal !== undefined) {
      this.refuse.delete(pkg);
      return this.result(false, refusal);
    }
    switch (pkg) {
      case 'Builder.Help.List': {
        const entries = [...this.entries.values()].map((entry) => ({
          name: entry.keywords,
          skill: entry.levels.some((level) => level > 0),
          levels: entry.levels,
        }));
        return [['Builder.Help.List', { entries, more: false }]];
      }
      case 'Builder.Help.Get': {
        const name = String(data.name);
        const found = data.force_new ? undefined : this.find(name);
        const entry = found ?? {
          tag: name,
          keywords: name.toUpperCase(),
          levels: noLevels(),
          cost: '',
          body: '',
        };
        this.opened = { ...entry, levels: [...entry.levels], isNew: found === undefined };
        const { body, ...fields } = entry;
        return [
          ['Builder.Help.Data', { ...fields, is_new: found === undefined }],
          ['Builder.Help.Body', { part: body }],
          ['Builder.Help.Done', { tag: entry.tag }],
        ];
      }
      case 'Builder.Help.Defaults':
        return String(data.name).toLowerCase() === 'slow'
          ? [
              [
                'Builder.Help.Defaults',
                { defaults: { levels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 10], cost: '25 Mana (M)' } },
              ],
            ]
          : this.result(false, 'No ability of that name.');
      case 'Builder.Help.Field':
        return this.field(String(data.field), String(data.value), Number(data.index));
      case 'Builder.Help.Save': {
        if (!this.opened) return this.result(false, 'You have no help entry open.');
        const { isNew: _new, ...entry } = this.opened;
        this.entries.set(entry.tag, entry);
        this.opened = null;
        return this.result(true, `Help entry ${entry.tag} saved and re-indexed.`);
      }
      case 'Builder.Help.Delete': {
        if (!this.opened) return this.result(false, 'You have no help entry open.');
        this.entries.delete(this.opened.tag);
        this.opened = null;
        return this.result(true, 'Deleted.');
      }
      case 'Builder.Help.Abort':
        this.opened = null;
        return [];
      default:
        return [];
    }
  }

  private field(field: string, value: string, index: number): Packages {
    const open = this.opened;
    if (!open) return this.result(false, 'You have no help entry open.');
    if (field === 'level') open.levels[index] = Number(value);
    else if (field === 'body.clear') open.body = '';
    else if (field === 'body.replace') open.body = value;
    else if (field === 'tag' || field === 'keywords' || field === 'cost') open[field] = value;
    return this.result(true, 'Set.');
  }

  find(name: string): StoredHelp | undefined {
    const wanted = name.trim().toLowerCase();
    return [...this.entries.values()].find(
      (entry) => entry.tag.toLowerCase() === wanted || entry.keywords.toLowerCase() === wanted,
    );
  }

  /** The packages sent, without request ids. */
  get sent(): string[] {
    return this.session.sent.map((message) => message.pkg);
  }
}
