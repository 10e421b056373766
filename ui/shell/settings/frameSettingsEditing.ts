/**
 * The edits the frame-settings panel makes to `FramesSettings`: buff checklists, buff clicks and click
 * rules. Each returns a new settings object; the panel hands it whole to its owner.
 */
import { buffChoices } from '../../session/party';
import {
  newFramesId,
  type BuffClick,
  type ClickRule,
  type FramesSettings,
} from '../../character/framesSettings';

export type BuffList = keyof FramesSettings['buffs'];

/** The checklist with `text` added trimmed and lower-cased; unchanged when blank or already there. */
export function withBuffName(list: readonly string[], text: string): readonly string[] {
  const name = text.trim().toLowerCase();
  return name === '' || list.includes(name) ? list : [...list, name];
}

/** The checklist with `name` taken out when present, else added. */
export const toggledBuffName = (list: readonly string[], name: string): readonly string[] =>
  list.includes(name) ? list.filter((each) => each !== name) : [...list, name];

/** The chips a checklist shows: every offered buff, then the list's own other names. */
export const checklistNames = (list: readonly string[]): readonly string[] => [
  ...buffChoices,
  ...list.filter((name) => !buffChoices.includes(name)),
];

/**
 * The buffs a buff click can name: the tank list, the everyone list, the offered buffs and the buffs of the
 * existing clicks, each once.
 */
export const offeredClickBuffs = (settings: FramesSettings): readonly string[] => [
  ...new Set([
    ...settings.buffs.tank,
    ...settings.buffs.everyone,
    ...buffChoices,
    ...settings.buffClicks.map((click) => click.buff),
  ]),
];

const castCommand = (buff: string) => `cast '${buff}' %t`;

/** A new left-click rule for the first offered buff without one (else the first offered), cast by a cleric. */
export function newBuffClick(settings: FramesSettings, now: number): BuffClick {
  const offered = offeredClickBuffs(settings);
  const clicked = new Set(settings.buffClicks.map((click) => click.buff));
  const buff = offered.find((name) => !clicked.has(name)) ?? offered[0] ?? 'bless';
  return {
    id: newFramesId('b', settings.buffClicks, now),
    buff,
    button: 'left',
    actor: 'class:Cleric',
    command: castCommand(buff),
  };
}

/**
 * The click with another buff. A command that was empty or the plain cast of the old buff follows the new
 * buff; a command the player wrote is kept.
 */
export function withClickBuff(click: BuffClick, buff: string): BuffClick {
  const plain = click.command === '' || click.command === castCommand(click.buff);
  return { ...click, buff, command: plain ? castCommand(buff) : click.command };
}

/** A new rule: Ctrl and a left click on a party frame, acted by the selected window, with no commands yet. */
export const newClickRule = (settings: FramesSettings, now: number): ClickRule => ({
  id: newFramesId('r', settings.rules, now),
  area: 'party',
  button: 'left',
  shift: false,
  ctrl: true,
  alt: false,
  actor: 'focused',
  command: '',
});

/** The rule's chord as a player reads it: "Shift+Ctrl+left click". */
export function clickRuleLabel(rule: ClickRule): string {
  const modifiers = [rule.shift && 'Shift', rule.ctrl && 'Ctrl', rule.alt && 'Alt'].filter(Boolean);
  return [...modifiers, `${rule.button} click`].join('+');
}
