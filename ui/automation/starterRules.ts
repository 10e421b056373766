/**
 * The autopilot rules the client seeds into its starter profiles, every one switched off. Rule ids are fixed:
 * the prefixes "cl-", "mk-", "dr-" and "mg-" tell the client's own rules from the user's.
 *
 * The tables write conditions the way the rule editor reads them, "kind value" joined by ";", and
 * `conditionsOf` turns them into records: the value of a text kind is the rest of the text, any other value a
 * number.
 */
import { textConditionKinds } from './autopilotKinds';
import { defaultRuleEvery } from './profileNormalisation';
import type { AutopilotCondition, AutopilotRule } from './profileRecords';

function conditionsOf(notation: string): AutopilotCondition[] {
  if (notation === '') return [];
  return notation.split(';').map((part) => {
    const [kind = '', ...words] = part.trim().split(' ');
    const value = words.join(' ');
    return { kind, value: textConditionKinds.has(kind) ? value : Number(value) };
  });
}

/** Rows of [id, command, conditions] or [id, command, conditions, every]. */
type RuleRow = readonly [string, string, string, number?];

function ruleOf([id, command, conditions, every = defaultRuleEvery]: RuleRow): AutopilotRule {
  return { id, enabled: false, command, every, when: conditionsOf(conditions) };
}

function rulesOf(rows: readonly RuleRow[]): AutopilotRule[] {
  return rows.map(ruleOf);
}

/** The Healer's rule: Merciful Judgment when it is known, ready, affordable and mana is plentiful. */
export function healerStarterRules(): AutopilotRule[] {
  return rulesOf([
    [
      'cl-judgment',
      "cast 'merciful judgment'",
      'level-atleast 12; ability-known merciful judgment; ability-ready merciful judgment; ' +
        'ability-mana-cost merciful judgment; mana-above 50',
      4.1,
    ],
  ]);
}

/** The Striker's one rule: circle, with no conditions. */
export function strikerStarterRules(): AutopilotRule[] {
  return rulesOf([['ar-circle', 'circle', '']]);
}

export function monkStarterRules(): AutopilotRule[] {
  const mountain = 'discipline-is Mountain';
  const flow = 'discipline-is Flow';
  const tempest = 'discipline-is Tempest';
  return rulesOf([
    ['mk-dodge', 'kidodge', 'level-atleast 18; health-below 45; ready kidodge'],
    ['mk-mtn-stone', 'stonebody', `${mountain}; level-atleast 5; missing-affect stone body`],
    ['mk-mtn-unmoving', 'unmoving', `${mountain}; level-atleast 20; health-below 40; ready unmoving`],
    ['mk-mtn-call', 'mountaincall', `${mountain}; level-atleast 16; ally-attacked 1`],
    ['mk-mtn-avalanche', 'avalanche', `${mountain}; level-atleast 26; resource-atleast 5; health-above 60`],
    ['mk-mtn-kick', 'kick', mountain],
    ['mk-flow-save', 'lifesreturn $weakest', `${flow}; level-atleast 24; ally-below 35`],
    [
      'mk-flow-tide',
      'ebbtide',
      `${flow}; level-atleast 22; resource-atleast 3; ally-below 80; ready ebbtide`,
    ],
    ['mk-flow-current', 'livingcurrent $weakest', `${flow}; level-atleast 5; ally-below 65`],
    ['mk-flow-mend', 'mendingpalm $tank', `${flow}; level-atleast 14; mana-above 30`],
    ['mk-tmp-clap', 'thunderclap', `${tempest}; level-atleast 26; resource-atleast 5`],
    ['mk-tmp-surge', 'tempestpalm', `${tempest}; level-below 26; resource-atleast 5`],
    ['mk-tmp-brand', 'stormbrand', `${tempest}; level-atleast 20; ready stormbrand; target-above 30`],
    ['mk-tmp-lance', "cast 'storm lance'", `${tempest}; level-atleast 27; weave-is spell; mana-above 25`],
    [
      'mk-tmp-blast',
      "cast 'ki blast'",
      `${tempest}; level-atleast 21; level-atmost 26; weave-is spell; mana-above 25`,
    ],
    ['mk-tmp-bolt', "cast 'ki bolt'", `${tempest}; level-atmost 20; weave-is spell; mana-above 20`],
    ['mk-tmp-thunder', 'rollingthunder', `${tempest}; level-atleast 17; mana-above 55`],
    ['mk-tmp-fist', 'cracklingfist', `${tempest}; level-atleast 15; mana-above 25`],
    ['mk-tmp-palm', 'tempestpalm', tempest],
  ]);
}

export function druidStarterRules(): AutopilotRule[] {
  const bear = 'discipline-is Bear';
  const cat = 'discipline-is Cat';
  const storm = 'discipline-is Storm';
  return rulesOf([
    ['dr-rekindle', 'rekindle', 'level-atleast 18; companion-is gone; mana-above 30'],
    ['dr-sap', 'sapmend $weakest', 'level-atleast 6; ally-below 50; mana-above 25'],
    ['dr-aspect', 'wildaspect', 'level-atleast 29; ready wildaspect; target-above 40; mana-above 40'],
    ['dr-summon-bear', 'stampede', `${bear}; level-atleast 30; ready summon; enemies-atleast 2`],
    ['dr-summon-cat', 'wildpack', `${cat}; level-atleast 30; ready summon; target-above 50`],
    ['dr-summon-storm', 'stormswarm', `${storm}; level-atleast 30; ready summon; enemies-atleast 2`],
    ['dr-bear-lick', 'lickwounds', `${bear}; level-atleast 22; health-below 50; resource-atleast 3`],
    ['dr-bear-bellow', 'bellow', `${bear}; level-atleast 28; ready bellow; ally-below 60`],
    ['dr-bear-gnarl', 'gnarlhide', `${bear}; level-atleast 16; resource-atleast 4; health-below 80`],
    [
      'dr-bear-bulwark',
      'spirit special',
      `${bear}; level-atleast 10; ready spiritspecial; companion-is here; ally-below 40`,
    ],
    ['dr-bear-sweep', 'sweepingclaw', `${bear}; level-atleast 12; enemies-atleast 2; mana-above 30`],
    ['dr-bear-paw', 'hammerpaw', `${bear}; level-atleast 4; mana-above 15`],
    ['dr-cat-frenzy', 'bloodfrenzy', `${cat}; level-atleast 26; ready bloodfrenzy; target-above 40`],
    ['dr-cat-ambush', 'spirit special', `${cat}; level-atleast 10; ready spiritspecial; companion-is here`],
    ['dr-cat-jugular', 'jugular', `${cat}; level-atleast 20; resource-atleast 5`],
    ['dr-cat-gut', 'guttingclaw', `${cat}; level-atleast 17; level-below 20; resource-atleast 5`],
    [
      'dr-cat-gash',
      'gash',
      `${cat}; level-atleast 12; target-missing-effect bleed; target-above 50; mana-above 30`,
    ],
    ['dr-cat-rend', 'rend', `${cat}; level-atleast 4; mana-above 10`],
    ['dr-storm-sunder', 'sundering', `${storm}; level-atleast 26; resource-atleast 5`],
    [
      'dr-storm-cloud',
      'thunderhead',
      `${storm}; level-atleast 19; target-missing-effect thunderhead; target-above 30; mana-above 30`,
    ],
    ['dr-storm-hawk', 'spirit special', `${storm}; level-atleast 10; ready spiritspecial; companion-is here`],
    ['dr-storm-rocks', 'rockfall', `${storm}; level-atleast 24; enemies-atleast 3; mana-above 40`],
    ['dr-storm-fork', 'forkedlightning', `${storm}; level-atleast 13; enemies-atleast 2; mana-above 35`],
    ['dr-storm-spear', 'stonespear', `${storm}; level-atleast 8; resource-atleast 3; mana-above 25`],
    ['dr-storm-bolt', 'skybolt', `${storm}; level-atleast 3; mana-above 15`],
  ]);
}

/**
 * The Mage's rules. For each school in turn: an area spell for three or more enemies, the opener that leaves
 * the caster's mark on the target, the payoff on a marked and weakened target, the main spell, and the opener
 * again as a fallback.
 */
export function mageStarterRules(): AutopilotRule[] {
  const rows: readonly (readonly [string, string, string])[] = [
    ['mg-evocation', "cast 'evocation'", 'mage-known evocation; mage-ready evocation; mana-below 30'],
    [
      'mg-aegis',
      "cast 'arcane aegis'",
      'mage-known arcane aegis; mage-ready aegis; health-below 45; mage-mana-cost arcane aegis',
    ],
    [
      'mg-nova',
      "cast 'arcane nova'",
      'mage-school-is arcane; mage-known arcane nova; enemies-atleast 3; mage-mana-cost arcane nova',
    ],
    [
      'mg-missile',
      "cast 'magic missile'",
      'mage-school-is arcane; mage-known magic missile; target-missing-mage-effect arcane; mage-mana-cost magic missile',
    ],
    [
      'mg-disintegrate',
      "cast 'disintegrate'",
      'mage-school-is arcane; mage-known disintegrate; mage-ready payoff; target-below 45; mage-mana-cost disintegrate',
    ],
    [
      'mg-pulse',
      "cast 'arcane pulse'",
      'mage-school-is arcane; mage-known arcane pulse; mage-mana-cost arcane pulse',
    ],
    [
      'mg-missile-fallback',
      "cast 'magic missile'",
      'mage-school-is arcane; mage-known magic missile; mage-mana-cost magic missile',
    ],
    [
      'mg-breach',
      "cast 'arcane breach'",
      'mage-known arcane breach; mage-ready breach; target-above 45; mage-mana-cost arcane breach',
    ],
    [
      'mg-storm',
      "cast 'ice storm'",
      'mage-school-is ice; mage-known ice storm; enemies-atleast 3; mage-mana-cost ice storm',
    ],
    [
      'mg-chill',
      "cast 'chill touch'",
      'mage-school-is ice; mage-known chill touch; target-missing-mage-effect ice; mage-mana-cost chill touch',
    ],
    [
      'mg-shatter',
      "cast 'shatter'",
      'mage-school-is ice; mage-known shatter; mage-ready payoff; target-below 45; mage-mana-cost shatter',
    ],
    ['mg-lance', "cast 'ice lance'", 'mage-school-is ice; mage-known ice lance; mage-mana-cost ice lance'],
    [
      'mg-chill-fallback',
      "cast 'chill touch'",
      'mage-school-is ice; mage-known chill touch; mage-mana-cost chill touch',
    ],
    [
      'mg-blast',
      "cast 'fireblast'",
      'mage-school-is fire; mage-known fireblast; enemies-atleast 3; mage-mana-cost fireblast',
    ],
    [
      'mg-bolt',
      "cast 'fire bolt'",
      'mage-school-is fire; mage-known fire bolt; target-missing-mage-effect fire; mage-mana-cost fire bolt',
    ],
    [
      'mg-engulf',
      "cast 'engulf'",
      'mage-school-is fire; mage-known engulf; mage-ready payoff; target-below 45; mage-mana-cost engulf',
    ],
    ['mg-fireball', "cast 'fireball'", 'mage-school-is fire; mage-known fireball; mage-mana-cost fireball'],
    [
      'mg-bolt-fallback',
      "cast 'fire bolt'",
      'mage-school-is fire; mage-known fire bolt; mage-mana-cost fire bolt',
    ],
    [
      'mg-static',
      "cast 'static field'",
      'mage-school-is lightning; mage-known static field; enemies-atleast 3; mage-mana-cost static field',
    ],
    [
      'mg-lightning',
      "cast 'lightning bolt'",
      'mage-school-is lightning; mage-known lightning bolt; target-missing-mage-effect lightning; mage-mana-cost lightning bolt',
    ],
    [
      'mg-overload',
      "cast 'overload'",
      'mage-school-is lightning; mage-known overload; mage-ready payoff; target-below 45; mage-mana-cost overload',
    ],
    [
      'mg-spear',
      "cast 'lightning spear'",
      'mage-school-is lightning; mage-known lightning spear; mage-mana-cost lightning spear',
    ],
    [
      'mg-lightning-fallback',
      "cast 'lightning bolt'",
      'mage-school-is lightning; mage-known lightning bolt; mage-mana-cost lightning bolt',
    ],
  ];
  return rulesOf(rows);
}

/** The recipes the rule editor offers by class: ninja, thief, and the classes that can rescue. */
export type RuleRecipe = 'phantom-clone' | 'envenom' | 'rescue';

/** Rows of [command, conditions, every]. */
const recipes: Readonly<Record<RuleRecipe, readonly [string, string, number?]>> = {
  'phantom-clone': ['phantomclone', 'level-atleast 27; shadow-atleast 40; missing-affect phantom clone', 2],
  envenom: [
    'envenom',
    'ability-known envenom; weapon-can-envenom 1; missing-affect envenom; movement-atleast 15',
  ],
  rescue: ['rescue $attacked', 'ability-known rescue; i-am-tank 1; ally-attacked 1'],
};

/** A recipe as a rule of its own id, switched off like every rule the client writes. */
export function recipeRule(recipe: RuleRecipe, id: string): AutopilotRule {
  return ruleOf([id, ...recipes[recipe]]);
}
