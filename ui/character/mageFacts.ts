/**
 * A mage as the game reports it (the status's or a group member's "mage" record): the school it is attuned
 * to and whether that holds, a held wand and a spell being channelled; and the marks mages leave on the
 * room's occupants. The character pane, the party frames and the room list all show these the same way.
 */
import { isJsonRecord } from '../common/jsonShape';

export interface MageFacts {
  /** Lower case; empty when not attuned. */
  readonly attunement: string;
  readonly active: boolean;
  readonly wand: boolean;
  /** Rounds of channelling left; 0 when not channelling. */
  readonly channelRounds: number;
}

const wholeRounds = (value: unknown) =>
  typeof value === 'number' && Number.isFinite(value) && value > 0 ? Math.ceil(value) : 0;

/** The mage record checked; undefined when there is none. */
export function mageFacts(value: unknown): MageFacts | undefined {
  if (!isJsonRecord(value)) return undefined;
  return {
    attunement: typeof value.attunement === 'string' ? value.attunement.trim().toLowerCase() : '',
    active: value.active === true,
    wand: value.wand === true,
    channelRounds: wholeRounds(value.channelRounds),
  };
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/** The pane's small mage block: its words, its school class while attuned and active, and its tooltip. */
export function mageBlock(facts: MageFacts | undefined): {
  readonly parts: readonly string[];
  readonly className: string;
  readonly title: string;
} {
  const attunement = facts?.attunement ?? '';
  const channel = facts?.channelRounds ?? 0;
  const parts = [
    attunement === '' ? 'Mage' : capitalised(attunement),
    ...(facts?.wand === true ? ['Wand'] : []),
    ...(channel > 0 ? [`Channel ${channel}`] : []),
  ];
  const title =
    channel > 0
      ? `Channeling · ${channel} rounds remaining`
      : attunement !== ''
        ? `${attunement} attunement ${facts?.active === true ? 'active' : 'inactive'}`
        : 'Mage';
  const className = attunement !== '' && facts?.active === true ? `school-${attunement}` : '';
  return { parts, className, title };
}

/** A mage's mark on an occupant of the room. */
export interface MageMark {
  readonly school: string;
  /** Left by the character whose room this is. */
  readonly mine: boolean;
  readonly rounds: number;
}

/** The effect each school's mark has, as its tooltip names it. */
const markEffects: Readonly<Record<string, string>> = {
  arcane: 'Arcane Exposure',
  ice: 'Chilled',
  fire: 'Burning',
  lightning: 'Electrified',
};

/** The effects of marks the room list names after an occupant's name. */
export const occupantEffects: readonly string[] = ['chilled', 'burning', 'arcane exposure', 'electrified'];

/** The marks of an occupant's "mage_effects", those with a school and rounds left. */
export function mageMarks(value: unknown): MageMark[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry): MageMark[] => {
    if (!isJsonRecord(entry) || typeof entry.school !== 'string') return [];
    const school = entry.school.trim().toLowerCase();
    const rounds = wholeRounds(entry.rounds);
    return school === '' || rounds === 0 ? [] : [{ school, mine: entry.mine === true, rounds }];
  });
}

/** A mark's words beside the occupant's name and its tooltip. */
export function markText(mark: MageMark): { readonly text: string; readonly title: string } {
  const effect = markEffects[mark.school];
  return {
    text: `${mark.mine ? 'Your' : 'Ally'} ${mark.school} mark · ${mark.rounds}r`,
    title: [
      `${mark.mine ? 'Your' : "Another mage's"} ${mark.school} mark`,
      ...(effect === undefined ? [] : [effect]),
      `${mark.rounds} rounds remaining`,
    ].join(' · '),
  };
}
