import { conditionFields, stepFields, type GuidedCondition, type GuidedStep } from './guidedKinds';
import type { GuidedModel } from './guidedModel';

export const guidedHeaderPrefix = '* guided ';
export const guidedContinuationPrefix = '* guided+ ';
/** Header pieces are counted in code points, so a piece never ends inside a surrogate pair. */
export const guidedPieceLength = 1500;

/** A message field as one script line: every run of line breaks becomes one blank. */
export const guidedText = (field: string): string => field.replace(/[\r\n]+/g, ' ').trim();

/** The first word of a field, reduced to the letters, digits and hyphens the game's keyword matching reads. */
export const guidedWord = (field: string): string =>
  (field.trim().split(/\s+/)[0] ?? '').replace(/[^A-Za-z0-9-]/gu, '');

/** The name a first-time test and its "remember" step share: a variable name of at most 30 characters. */
export function guidedFlagName(field: string): string {
  const name = field
    .trim()
    .replace(/[^A-Za-z0-9_]/gu, '_')
    .slice(0, 30);
  return name === '' ? 'done' : name;
}

/** A spell name as it stands between the single quotes of a cast line. */
export const guidedSpell = (field: string): string => guidedText(field).replaceAll("'", '');

/** An affect flag or skill name as it stands inside a variable's parentheses. */
export const guidedFlag = (field: string): string => field.replace(/[()%\r\n]/g, '').trim();

const whole = (value: number, low = -Infinity, high = Infinity): number =>
  Math.min(high, Math.max(low, Math.round(value)));

/** The test one row of the "Only if…" card compiles to. */
export function guidedTest(condition: GuidedCondition): string {
  switch (condition.kind) {
    case 'class':
      return `%actor.class% == ${condition.value.trim() || 'Warrior'}`;
    case 'hasItem':
      return `%actor.has_item(${condition.vnum})%`;
    case 'lacksItem':
      return `!%actor.has_item(${condition.vnum})%`;
    case 'wearingItem':
      return `%actor.wearing(${condition.vnum})%`;
    case 'carryingItem':
      return `%actor.carrying(${condition.vnum})%`;
    case 'neutral':
      return '%actor.is_neutral%';
    case 'good':
      return '%actor.is_good%';
    case 'evil':
      return '%actor.is_evil%';
    case 'hasAffectFlag':
      return `%actor.aff_flagged(${guidedFlag(condition.flag)})%`;
    case 'hasSkill':
      return `%actor.skill(${guidedFlag(condition.name)})% >= ${whole(condition.percent, 0, 100)}`;
    case 'druidForm':
      return `%actor.form% == ${condition.form.replace(/[\r\n]/g, '').trim()}`;
    case 'bardPlaying':
      return '%actor.is_playing%';
    case 'isForged':
      return '%self.is_forged%';
    case 'isMythic':
      return '%self.is_mythic%';
    case 'grouped':
      return '%actor.is_grouped%';
    case 'alone':
      return '!%actor.is_grouped%';
    case 'groupAtLeast':
      return `%actor.group_here% >= ${whole(condition.count, 1)}`;
    case 'isTank':
      return '%actor.is_tank%';
    case 'goldAtLeast':
      return `%actor.gold% >= ${whole(condition.amount, 0)}`;
    case 'hpBelow':
      return `%actor.hitpct% < ${whole(condition.percent, 1, 100)}`;
    case 'hours':
      return hoursTest(whole(condition.from, 0, 23), whole(condition.to, 0, 23));
    case 'firstTime':
      return `%quest.${guidedFlagName(condition.flag)}% != 1`;
    case 'custom':
      return guidedText(condition.test) || '1';
  }
}

/** Hours that run past midnight are two ranges, either of which lets the script run. */
const hoursTest = (from: number, to: number): string =>
  from <= to
    ? `%time.hour% >= ${from} && %time.hour% <= ${to}`
    : `%time.hour% >= ${from} || %time.hour% <= ${to}`;

function lightningLines(step: Extract<GuidedStep, { kind: 'weaponLightning' }>): string[] {
  return [
    'if %weapon_lightning_cooldown% > 0',
    '  eval weapon_lightning_cooldown %weapon_lightning_cooldown% - 1',
    '  global weapon_lightning_cooldown',
    `elseif %random.100% <= ${step.chance}`,
    `  eval weapon_damage_roll %random.${step.maximum - step.minimum + 1}% + ${step.minimum - 1}`,
    '  eval weapon_foe_name %victim.name%',
    '  damage %victim.id% %weapon_damage_roll% lightning %actor.id%',
    `  set weapon_lightning_cooldown ${step.cooldown}`,
    '  global weapon_lightning_cooldown',
    `  send %actor.id% ${guidedText(step.wielderMessage)}`,
    `  echoaround %actor.id% ${guidedText(step.roomMessage)}`,
    'end',
  ];
}

/** Where a loaded item goes: the floor (or the creature's own hands), the player, or a creature named by a word. */
function loadRecipient(step: Extract<GuidedStep, { kind: 'loadObj' }>): string {
  if (step.to === 'here') return '';
  return step.to === 'player' ? ' %actor.name%' : ` ${guidedWord(step.who)}`;
}

/** The script lines of one step, before empty ones are dropped. */
export function guidedStepLines(step: GuidedStep): string[] {
  switch (step.kind) {
    case 'tell':
      return [`send %actor.name% ${guidedText(step.text)}`];
    case 'room':
      return [`echo ${guidedText(step.text)}`];
    case 'others':
      return [`echoaround %actor.name% ${guidedText(step.text)}`];
    case 'say':
      return [`say ${guidedText(step.text)}`];
    case 'emote':
      return [`emote ${guidedText(step.text)}`];
    case 'loadObj':
      return [`load obj ${step.vnum}${loadRecipient(step)}`];
    case 'giveObj':
      return [`load obj ${step.vnum}`, `give ${guidedWord(step.keyword)} %actor.name%`];
    case 'loadMob':
      return [`load mob ${step.vnum}`];
    case 'wait':
      return [`wait ${whole(step.seconds, 1)} s`];
    case 'heal':
      return [`damage %actor.name% -${Math.abs(whole(step.amount))}`];
    case 'hurt':
      return [`damage %actor.name% ${Math.abs(whole(step.amount))}`];
    case 'cast':
      return [`castlevel ${whole(step.level, 1, 39)}`, `dg_cast '${guidedSpell(step.spell)}' %actor.id%`];
    case 'weaponLightning':
      return lightningLines(step);
    case 'zoneEcho':
      return [`zoneecho %room.vnum% ${guidedText(step.text)}`];
    case 'door':
      return [`door ${step.direction} ${step.action}`];
    case 'purgeObj':
      return [`purge ${guidedWord(step.keyword)}`];
    case 'teleport':
      return [`teleport %actor.name% ${whole(step.room, 0)}`];
    case 'markDone':
      return [`persist ${guidedFlagName(step.flag)} 1`];
    case 'log':
      return [`log ${guidedText(step.text)}`];
    case 'custom':
      return [guidedText(step.line)];
  }
}

const stepsLines = (steps: readonly GuidedStep[] | undefined): string[] =>
  (steps ?? []).flatMap(guidedStepLines).filter((line) => line !== '');

const indent = (lines: readonly string[]): string[] => lines.map((line) => `  ${line}`);

/** The tests of the "Only if…" card, in the order the script checks them. */
export function guidedTests(model: GuidedModel): string[] {
  const tests: string[] = [];
  if (model.minLevel !== null) tests.push(`%actor.level% >= ${model.minLevel}`);
  if (model.maxLevel !== null) tests.push(`%actor.level% <= ${model.maxLevel}`);
  for (const condition of model.conditions ?? []) {
    const test = guidedTest(condition);
    tests.push(test.includes('||') ? `(${test})` : test);
  }
  return tests;
}

function storedRow(row: GuidedCondition | GuidedStep, fields: object): Record<string, unknown> {
  const values = row as Readonly<Record<string, unknown>>;
  return Object.fromEntries([
    ['kind', row.kind],
    ...Object.keys(fields).map((field) => [field, values[field]]),
  ]);
}

/** The model as the header stores it: compact JSON with every key in its fixed order. */
export function guidedJson(model: GuidedModel): string {
  const steps = (list: readonly GuidedStep[]) => list.map((step) => storedRow(step, stepFields[step.kind]));
  return JSON.stringify({
    v: model.v,
    event: model.event,
    word: model.word,
    numeric: model.numeric,
    playersOnly: model.playersOnly,
    minLevel: model.minLevel,
    maxLevel: model.maxLevel,
    ...(model.conditions && {
      conditions: model.conditions.map((condition) => storedRow(condition, conditionFields[condition.kind])),
    }),
    actions: steps(model.actions),
    ...(model.otherwise && { otherwise: steps(model.otherwise) }),
  });
}

function headerLines(json: string): string[] {
  const points = [...json];
  const lines: string[] = [];
  for (let start = 0; start === 0 || start < points.length; start += guidedPieceLength) {
    const piece = points.slice(start, start + guidedPieceLength).join('');
    lines.push((start === 0 ? guidedHeaderPrefix : guidedContinuationPrefix) + piece);
  }
  return lines;
}

/** The script text of a model: the stored model in comment lines, then the code the cards describe. */
export function compileGuided(model: GuidedModel): string {
  const tests = guidedTests(model);
  const actions = stepsLines(model.actions);
  const otherwise = tests.length > 0 ? stepsLines(model.otherwise) : [];
  let body =
    tests.length === 0
      ? actions
      : [
          `if ${tests.join(' && ')}`,
          ...indent(actions),
          ...(otherwise.length > 0 ? ['else', ...indent(otherwise)] : []),
          'end',
        ];
  if (model.playersOnly) body = ['if %actor.is_pc%', ...indent(body), 'end'];
  const lines = [
    ...headerLines(guidedJson(model)),
    ...body,
    ...(model.event === 'command' ? ['return 1'] : []),
  ];
  return `${lines.join('\n')}\n`;
}
