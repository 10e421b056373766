import { DG_MAX_LINE_LENGTH } from '../dgChecker';
import { checkDgExpansions, checkDgExpression } from '../dgExpressions';
import {
  guidedFlag,
  guidedSpell,
  guidedStepLines,
  guidedTest,
  guidedText,
  guidedWord,
} from './compileGuided';
import type { GuidedCondition, GuidedStep } from './guidedKinds';
import type { GuidedModel } from './guidedModel';

/** The longest spell name the checker accepts between a cast line's quotes. */
const spellNameLimit = 127;

const isWhole = (value: number, low: number, high: number) =>
  Number.isInteger(value) && value >= low && value <= high;

function lightningProblems(model: GuidedModel, steps: readonly GuidedStep[]): string[] {
  const strikes = steps.filter((step) => step.kind === 'weaponLightning');
  if (strikes.length === 0) return [];
  const problems: string[] = [];
  if (model.event !== 'fight' || model.numeric !== 100)
    problems.push(
      'Weapon lightning needs the wielded combat-round event at 100%, so its cooldown counts every round. Set its firing chance in the lightning step.',
    );
  if (strikes.length > 1)
    problems.push(
      'Use one lightning step per script; it includes its own firing chance, cooldown and messages.',
    );
  if (steps.some((step) => step.kind === 'wait'))
    problems.push(
      'Keep weapon lightning immediate; remove Wait steps so the opponent cannot change before it fires.',
    );
  for (const strike of strikes) {
    if (
      !isWhole(strike.minimum, 1, 500) ||
      !isWhole(strike.maximum, 1, 500) ||
      strike.maximum < strike.minimum
    )
      problems.push(
        'Lightning damage must be whole numbers from 1 to 500, with the maximum at least the minimum.',
      );
    if (!isWhole(strike.chance, 1, 100)) problems.push('Lightning firing chance must be from 1 to 100%.');
    if (!isWhole(strike.cooldown, 0, 20))
      problems.push('Lightning cooldown must be from 0 to 20 full rounds.');
    if (guidedText(strike.wielderMessage) === '' || guidedText(strike.roomMessage) === '')
      problems.push("Write both the wielder's lightning message and the room message.");
  }
  return problems;
}

/** A "%" that opens no whole variable makes the game's checker refuse the line; "%%" writes a percent sign. */
const breaksVariables = (text: string) => checkDgExpansions(text, 1, 0).length > 0;
const percentProblem = (where: string, field: string) =>
  `${where}: the ${field} has a % that starts no complete variable; write %% for a percent sign.`;

const hasMessage = (step: GuidedStep): step is Extract<GuidedStep, { text: string }> => 'text' in step;

/** Fields a step needs before it does anything at all; an otherwise step is asked only for its message. */
function missingFields(step: GuidedStep, where: string): string[] {
  if (hasMessage(step)) return guidedText(step.text) === '' ? [`${where}: type the message.`] : [];
  if ('vnum' in step && !(step.vnum > 0))
    return [`${where}: choose the number of the ${step.kind === 'loadMob' ? 'creature' : 'item'}.`];
  if (step.kind === 'custom' && guidedText(step.line) === '')
    return [`${where}: type the script line, or remove the step.`];
  if (step.kind === 'teleport' && !(step.room > 0)) return [`${where}: choose the room number.`];
  return [];
}

/** Fields whose compiled line the game's checker would refuse, in either list of steps. */
function unscriptableFields(step: GuidedStep, where: string): string[] {
  if (guidedStepLines(step).some((line) => [...line.trim()].length > DG_MAX_LINE_LENGTH))
    return [`${where}: the script line it writes is longer than 2,048 characters; shorten its text.`];
  if (hasMessage(step))
    return breaksVariables(guidedText(step.text)) ? [percentProblem(where, 'message')] : [];
  switch (step.kind) {
    case 'loadObj':
      return step.to === 'creature' && guidedWord(step.who) === ''
        ? [`${where}: type a word from the creature's name, so the item goes to it.`]
        : [];
    case 'giveObj':
      return guidedWord(step.keyword) === ''
        ? [`${where}: type a word from the item's name, so the creature can hand it over.`]
        : [];
    case 'cast':
      if (guidedSpell(step.spell) === '') return [`${where}: type the spell name.`];
      if ([...guidedSpell(step.spell)].length > spellNameLimit)
        return [`${where}: keep the spell name to ${spellNameLimit} characters.`];
      return breaksVariables(guidedSpell(step.spell)) ? [percentProblem(where, 'spell name')] : [];
    case 'weaponLightning':
      return [
        ...(breaksVariables(guidedText(step.wielderMessage))
          ? [percentProblem(where, "wielder's message")]
          : []),
        ...(breaksVariables(guidedText(step.roomMessage)) ? [percentProblem(where, 'room message')] : []),
      ];
    case 'purgeObj':
      return guidedWord(step.keyword) === '' ? [`${where}: type a word from the item's name.`] : [];
    default:
      return [];
  }
}

const itemTests: ReadonlySet<GuidedCondition['kind']> = new Set([
  'hasItem',
  'lacksItem',
  'wearingItem',
  'carryingItem',
]);

function conditionProblems(conditions: readonly GuidedCondition[]): string[] {
  const items = conditions.flatMap((condition, index) =>
    itemTests.has(condition.kind) && !('vnum' in condition && condition.vnum > 0)
      ? [`Only if ${index + 1}: choose the item.`]
      : [],
  );
  const fields = conditions.flatMap((condition, index) => {
    if (
      condition.kind === 'hasSkill' &&
      (guidedFlag(condition.name) === '' || !isWhole(condition.percent, 0, 100))
    )
      return [`Only if ${index + 1}: choose a skill and proficiency from 0 to 100.`];
    if (condition.kind === 'hasAffectFlag' && guidedFlag(condition.flag) === '')
      return [`Only if ${index + 1}: enter an affect flag.`];
    const test = guidedTest(condition);
    if (checkDgExpression(test, 1, 1).length > 0 || breaksVariables(test))
      return [
        `Only if ${index + 1}: the test has an unmatched parenthesis, quote or %; write %% for a percent sign.`,
      ];
    return [];
  });
  return [...items, ...fields];
}

/** A number box left without a number would be stored as null, and the script could not reopen in the cards. */
function hasEmptyNumber(model: GuidedModel): boolean {
  const rows = [...(model.conditions ?? []), ...model.actions, ...(model.otherwise ?? [])];
  const numbers = [model.numeric, model.minLevel ?? 0, model.maxLevel ?? 0, ...rows.flatMap(Object.values)];
  return numbers.some((value) => typeof value === 'number' && !Number.isFinite(value));
}

/**
 * The problems that keep a guided script from being saved, as sentences in the order of the cards. `eventBits`,
 * when given, is the event set the script would be saved with: none means the game would never run it.
 */
export function validateGuided(model: GuidedModel, wordRequired: boolean, eventBits?: number): string[] {
  const otherwise = model.otherwise ?? [];
  const problems: string[] = [];
  if (eventBits === 0)
    problems.push(
      "The game's event list has no such event for this kind of script, so it would never run. Choose another event, or reopen the script once the game's event list loads.",
    );
  problems.push(...lightningProblems(model, [...model.actions, ...otherwise]));
  if (wordRequired && model.word.trim() === '') problems.push('Type the word or phrase players will use.');
  if (model.actions.length === 0) problems.push('Add at least one thing for the script to do.');
  model.actions.forEach((step, index) => {
    const where = `Step ${index + 1}`;
    problems.push(...missingFields(step, where), ...unscriptableFields(step, where));
  });
  otherwise.forEach((step, index) => {
    const where = `Otherwise step ${index + 1}`;
    if (hasMessage(step)) problems.push(...missingFields(step, where));
    problems.push(...unscriptableFields(step, where));
  });
  problems.push(...conditionProblems(model.conditions ?? []));
  if (model.minLevel !== null && model.maxLevel !== null && model.minLevel > model.maxLevel)
    problems.push('The lowest level is above the highest level.');
  if (hasEmptyNumber(model)) problems.push('Type a number in every number box.');
  return problems;
}
