/**
 * The target words of autopilot commands: $weakest, $tank, $attacked, $matched and $weakestOther become the
 * names of group members chosen from the character's data at the moment the rule is used.
 */
import { finiteNumber, isJsonRecord } from '../common/jsonShape';
import {
  autopilotConditionHolds,
  groupHere,
  percent,
  tankOf,
  type Ally,
  type AutopilotData,
} from './autopilotConditions';
import type { AutopilotCondition } from './profileRecords';
import { characterName } from './sessionFacts';

const word = (name: string) => new RegExp(`\\$${name}\\b`, 'gi');
const words = {
  attacked: word('attacked'),
  weakest: word('weakest'),
  tank: word('tank'),
  matched: word('matched'),
  weakestOther: word('weakestOther'),
} as const;

/** Whether the command names the word (as a whole word, any case). */
export function mentions(command: string, name: keyof typeof words): boolean {
  words[name].lastIndex = 0;
  return words[name].test(command);
}

const same = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();
const health = (ally: Ally) => percent(ally.hp, ally.maxhp);

/**
 * The group member here (not a mob, alive, not the character) whom a hostile mob fights, the most hurt
 * first, ties by name.
 */
export function attackedAlly(data: AutopilotData): string | undefined {
  const self = characterName(data);
  const fought = (name: string) =>
    data.mobs.some(
      (mob) =>
        mob.npc === true &&
        mob.friendly_pet !== true &&
        mob.grouped !== true &&
        typeof mob.fighting === 'string' &&
        same(mob.fighting, name),
    );
  const members = Array.isArray(data.group?.members) ? data.group.members.filter(isJsonRecord) : [];
  const attacked = members
    .filter((member) => member.here === true && member.npc !== true && typeof member.name === 'string')
    .map((member) => ({
      name: member.name as string,
      hp: finiteNumber(member.hp) ?? 0,
      maxhp: finiteNumber(member.maxhp) ?? 0,
    }))
    .filter((ally) => ally.hp > 0 && ally.maxhp > 0 && !same(ally.name, self) && fought(ally.name))
    .sort((a, b) => health(a) - health(b) || a.name.localeCompare(b.name));
  return attacked[0]?.name;
}

/** The member a health, tank or ally-below condition picked out, from the first such condition. */
function matchedCharacter(
  data: AutopilotData,
  conditions: readonly AutopilotCondition[],
  allies: readonly Ally[],
): Ally | undefined {
  for (const condition of conditions) {
    switch (condition.kind) {
      case 'health-above':
      case 'health-below':
      case 'health-atleast':
      case 'health-count-below': {
        const hp = finiteNumber(data.vitals?.hp) ?? 0;
        const maxhp = finiteNumber(data.vitals?.maxhp) ?? 0;
        return hp > 0 && autopilotConditionHolds(condition, data)
          ? { name: characterName(data), hp, maxhp }
          : undefined;
      }
      case 'tank-above':
      case 'tank-below': {
        const tank = tankOf(data);
        return tank !== undefined && tank.hp > 0 && autopilotConditionHolds(condition, data)
          ? tank
          : undefined;
      }
      case 'ally-below':
        return allies.find((ally) => ally.hp > 0 && health(ally) < Number(condition.value));
    }
  }
  return undefined;
}

/**
 * The command with its target words replaced, or an empty text when a word names nobody: $attacked without
 * an attacked ally, $matched or $weakestOther without a matched character, or nothing left to send once
 * the pieces that name a missing other weakest are dropped.
 */
export function autopilotTargets(
  command: string,
  data: AutopilotData,
  conditions: readonly AutopilotCondition[],
): string {
  if (!command.includes('$')) return command;
  const attacked = attackedAlly(data);
  if (attacked === undefined && mentions(command, 'attacked')) return '';
  const allies = groupHere(data)
    .map((ally, order) => ({ ally, order }))
    .sort((a, b) => health(a.ally) - health(b.ally) || a.order - b.order)
    .map(({ ally }) => ally);
  const self = characterName(data);
  let text = command;
  if (mentions(text, 'matched') || mentions(text, 'weakestOther')) {
    const matched = matchedCharacter(data, conditions, allies);
    if (matched === undefined) return '';
    const other = allies.find(
      (ally) => !same(ally.name, matched.name) && ally.hp > 0 && ally.hp < ally.maxhp,
    );
    let pieces = text.split(/[;\n]/).filter((piece) => piece.trim() !== '');
    if (other === undefined) {
      pieces = pieces.filter((piece) => !mentions(piece, 'weakestOther'));
      if (pieces.every((piece) => /^#wait\b/i.test(piece.trim()))) return '';
    }
    text = pieces
      .join(';')
      .replace(words.matched, () => matched.name)
      .replace(words.weakestOther, () => other?.name ?? '');
  }
  return text
    .replace(words.weakest, () => allies[0]?.name ?? self)
    .replace(words.tank, () => tankOf(data)?.name ?? self)
    .replace(words.attacked, () => attacked ?? '');
}
