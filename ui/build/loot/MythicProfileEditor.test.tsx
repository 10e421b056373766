import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import { buttonNamed, choose, click, control } from '../../testing/settingsTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import {
  builderMeta,
  CON,
  playing,
  DEX,
  HITROLL,
  INT,
  pairedWeapon,
  STR,
  weapon,
} from '../../testing/mythicTesting';
import type { ObjectRecord } from '../model/prototypeRecord';
import { MythicProfileEditor } from './MythicProfileEditor';
import { defaultMythicProfile, type MythicProfile } from './mythicProfile';
import type { RandomSource } from './randomBranch';

let rendered: Rendered | undefined;
let latest: ObjectRecord;

/** The object form's part: it keeps the draft and gives the editor every change. */
function Host({ start, meta, random }: { start: ObjectRecord; meta: BuilderMeta; random?: RandomSource }) {
  const [item, setItem] = useState(start);
  return (
    <MythicProfileEditor
      item={item}
      meta={meta}
      random={random}
      set={(mythic_profile) => {
        latest = { ...item, mythic_profile };
        setItem(latest);
      }}
    />
  );
}

function show(start: ObjectRecord, meta = builderMeta(), random?: RandomSource) {
  latest = start;
  rendered = renderInPage(<Host start={start} meta={meta} random={random} />);
}

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const profile = () => latest.mythic_profile as MythicProfile;
const field = <Control extends HTMLElement = HTMLInputElement>(name: string) =>
  control<Control>(name, document);
const text = () => document.body.textContent ?? '';
const tab = (name: string) => {
  const found = [...document.querySelectorAll<HTMLElement>('[role="tab"]')].find((each) =>
    each.textContent?.startsWith(`${name} `),
  );
  if (!found) throw new Error(`No tab ${name}.`);
  click(found);
};
const withProfile = () => ({ ...weapon(), mythic_profile: defaultMythicProfile(weapon(), builderMeta()) });
const checkbox = () => field("Customize this item's six quality rolls");

describe('the profile check box', () => {
  it.each<[string, ObjectRecord, Partial<BuilderMeta>, boolean, boolean, string]>([
    [
      'an eligible item',
      weapon(),
      {},
      false,
      false,
      "No profile uses the game's original formula. These settings only affect forged copies of this item; ordinary copies stay unchanged.",
    ],
    [
      'an item that may not carry a profile',
      weapon({ mythic_eligible: false }),
      {},
      false,
      true,
      'To enable this, choose a wearable item type and give it a positive stat bonus, then save it.',
    ],
    [
      'a profile too large for the reply',
      weapon({ mythic_omitted: true }),
      {},
      true,
      true,
      'This profile is too large for the client reply; edit it with oedit in game.',
    ],
    [
      'a paired profile the game cannot store',
      pairedWeapon(),
      { mythic_linked: false },
      true,
      true,
      'Update the server to edit this paired Mythic profile. You can still inspect every quality below.',
    ],
  ])('shows %s', (_, item, meta, checked, disabled, line) => {
    show(item, builderMeta(meta));
    expect([checkbox().checked, checkbox().disabled]).toEqual([checked, disabled]);
    expect(text()).toContain(line);
  });

  it('shows a read-only paired profile in every quality', () => {
    show(pairedWeapon(), builderMeta({ mythic_linked: false }));
    expect(field('Poor percent').matches(':disabled')).toBe(true);
    tab('Superior');
    expect(text()).toContain(
      'This server needs an update before paired Mythic stats can be edited. All saved choices are shown below.',
    );
    expect(field('Third stat chance %').matches(':disabled')).toBe(true);
    expect(text()).toContain('Branch 2: armor -3–-2');
  });

  it('creates the default profile, and leaves the item to the game again', () => {
    show(weapon());
    expect(text()).toContain('Poor 50%Common 26%Fine 15%Superior 7%Exceptional 1.9%Perfect 0.10%');
    click(checkbox());
    expect(profile()).toEqual(defaultMythicProfile(weapon(), builderMeta()));
    click(checkbox());
    expect(latest.mythic_profile).toBeNull();
  });
});

describe('a profile in a shape the fields cannot show', () => {
  const grade = () => defaultMythicProfile(weapon(), builderMeta()).grades[0];
  it.each<[string, unknown, string]>([
    [
      'no grades',
      { weights: [0, 0, 0, 0, 0, 0] },
      'Quality weights must be whole numbers from 0 to 1,000,000.',
    ],
    [
      'weights as text',
      { weights: '000000', grades: Array(6).fill(grade()) },
      'Quality weights must be whole numbers from 0 to 1,000,000.',
    ],
    [
      'a grade of nothing',
      { weights: [0, 0, 0, 0, 0, 0], grades: [...Array(5).fill(grade()), null] },
      'Perfect bonus chance must be 0–100%.',
    ],
    [
      'three core slots',
      { weights: [0, 0, 0, 0, 0, 0], grades: Array(6).fill({ ...grade(), stats: grade().stats.slice(1) }) },
      'Poor stat slots are incomplete.',
    ],
    [
      'a branch without fourths',
      {
        weights: [0, 0, 0, 0, 0, 0],
        grades: Array(6).fill({ ...grade(), linkedBranches: [{ third: [2, 1, 1, 1] }] }),
      },
      'Poor has an invalid or duplicate third-stat branch.',
    ],
  ])('explains %s instead of drawing it', (_, broken, message) => {
    show({ ...weapon(), mythic_profile: broken as MythicProfile });
    expect(text()).toContain(message);
    expect(document.querySelector('[role="tab"]')).toBeNull();
  });
});

describe('quality odds', () => {
  const total = () =>
    [...document.querySelectorAll('p')].find((each) => each.textContent?.startsWith('Total '));

  it('stores the six percentages as weights, marks a total a save refuses, and undoes or resets', () => {
    show(withProfile());
    expect(field('Poor percent').value).toBe('50.00');
    typeInto(field('Poor percent'), '45');
    expect(profile().weights).toEqual([450000, 260000, 150000, 70000, 19000, 1000]);
    expect([total()?.textContent, total()?.className]).toEqual(['Total 95.00%', 'mythic-total-bad']);

    typeInto(field('Common percent'), '31');
    typeInto(field('Perfect percent'), '0.0999');
    // A total that rounds to 100.00% is still marked when the weights are not exactly 1,000,000.
    expect(profile().weights.reduce((sum, weight) => sum + weight, 0)).toBe(999999);
    expect([total()?.textContent, total()?.className]).toEqual(['Total 100.00%', 'mythic-total-bad']);
    typeInto(field('Perfect percent'), '0.1');
    expect([total()?.textContent, total()?.className]).toEqual(['Total 100.00%', '']);

    click(buttonNamed('Undo % changes'));
    expect(profile().weights).toEqual([0, 0, 0, 0, 0, 0]);
    expect(buttonNamed('Undo % changes').disabled).toBe(true);
    typeInto(field('Fine percent'), '20');
    click(buttonNamed('Reset to default odds'));
    expect(profile().weights).toEqual([0, 0, 0, 0, 0, 0]);
  });

  it('keeps a half-typed percentage without storing it, and forgets it when another item opens', () => {
    const set = () => undefined;
    const meta = builderMeta();
    rendered = renderInPage(<MythicProfileEditor item={withProfile()} meta={meta} set={set} />);
    typeInto(field('Poor percent'), '');
    expect(field('Poor percent').value).toBe('');
    rendered.rerender(<MythicProfileEditor item={{ ...withProfile(), vnum: 3021 }} meta={meta} set={set} />);
    expect(field('Poor percent').value).toBe('50.00');
  });
});

describe('a quality', () => {
  it('locks Perfect’s chances at 100 and fills its free slots when a core stat changes', () => {
    show(withProfile());
    tab('Perfect');
    for (const name of [
      'Additional stat chance %',
      '2nd additional stat %',
      '3rd additional stat %',
      'Stat 1 Chance %',
    ])
      expect([name, field(name).disabled, field(name).value]).toEqual([name, true, '100']);
    expect(text()).toContain(
      'Perfect guarantees four distinct stats. Its third and fourth chances are fixed at 100%.',
    );
    expect(text()).toContain('100.0% two');

    choose(field<HTMLSelectElement>('Stat 3'), 'dex');
    const perfect = profile().grades[5];
    expect(perfect.stats[2]).toEqual([DEX, 1, 1, 1000]);
    expect([perfect.bonusChance, perfect.more]).toEqual([1000, [0, 0]]);
  });

  it('shows the odds of additional stats and each pool entry’s share', () => {
    show(withProfile());
    tab('Fine');
    typeInto(field('Additional stat chance %'), '50');
    typeInto(field('2nd additional stat %'), '50');
    expect(profile().grades[2].bonusChance).toBe(500);
    expect(text()).toContain('50.0% none · 25.0% one · 25.0% two');
    typeInto(field('Choice 2 Relative weight'), '2');
    expect(text()).toContain('40.0% of the pool');
  });

  it.each([
    [
      'higher tiers',
      'Copy entire quality to higher tiers',
      'every higher quality',
      [0, 0, 400, 400, 400, 1000],
    ],
    [
      'all qualities',
      'Copy entire quality to all qualities',
      'every other quality',
      [400, 400, 400, 400, 400, 1000],
    ],
  ])('copies to %s after asking, Perfect keeping its guarantees', (_, button, targets, chances) => {
    show(withProfile());
    tab('Fine');
    typeInto(field('Additional stat chance %'), '40');
    click(buttonNamed(button));
    expect(text()).toContain(
      `This copies core stats, extra chances, branches, dice and armor from Fine to ${targets}. Perfect keeps its guaranteed rolls. Paired grades retain their own inactive flat pools.`,
    );
    click(buttonNamed('Replace quality settings'));
    expect(profile().grades.map((grade) => grade.bonusChance)).toEqual(chances);
    expect(document.querySelector('[role="alertdialog"]')).toBeNull();
  });

  it('offers no copy to higher tiers from Perfect, and no copy of a paired profile the game cannot batch', () => {
    show(withProfile());
    tab('Perfect');
    expect(() => buttonNamed('Copy entire quality to higher tiers')).toThrow();
    rendered?.unmount();
    show(pairedWeapon(), builderMeta({ mythic_linked_batch: false }));
    expect(buttonNamed('Copy entire quality to all qualities').disabled).toBe(true);
    expect(buttonNamed('Reset this quality').disabled).toBe(false);
  });

  it('shows the first validation message while the profile is invalid', () => {
    show(withProfile());
    typeInto(field('Stat 1 Minimum'), '9');
    expect(text()).toContain('Poor has an invalid stat range or chance.');
    typeInto(field('Stat 1 Minimum'), '2');
    expect(text()).not.toContain('invalid');
  });
});

describe('paired branches', () => {
  it('adds a branch to a flat quality and goes back to the flat pool after asking', () => {
    show(withProfile());
    tab('Superior');
    choose(field<HTMLSelectElement>('Add third-stat branch'), 'con');
    expect(profile().grades[3].linkedBranches).toEqual([{ third: [CON, 1, 2, 1], fourth: [[DEX, 1, 2, 1]] }]);
    expect(text()).toContain('All 1 branch paths');
    expect(buttonNamed('Remove branch 1').disabled).toBe(true);

    click(buttonNamed('Use flat pool'));
    expect(text()).toContain(
      'This removes the paired choices for this quality and uses its saved flat pool instead.',
    );
    click(buttonNamed('Use flat pool', document.querySelector('[role="alertdialog"]') as HTMLElement));
    expect(profile().grades[3]).not.toHaveProperty('linkedBranches');
    expect(profile().grades[3].bonus).toEqual(defaultMythicProfile(weapon(), builderMeta()).grades[3].bonus);
  });

  it('edits the selected branch: its third, fourths, ranges and weights', () => {
    show(pairedWeapon());
    tab('Superior');
    choose(field<HTMLSelectElement>('Selected branch'), '2 · armor');
    choose(field<HTMLSelectElement>('Third stat'), 'int');
    click(buttonNamed('Add fourth stat'));
    typeInto(field('Fourth choice 2 Weight'), '7');
    const [, second] = profile().grades[3].linkedBranches ?? [];
    expect(second).toEqual({
      third: [INT, 1, 2, 1],
      fourth: [
        [CON, 1, 2, 1],
        [DEX, 1, 2, 7],
      ],
    });
    click(buttonNamed('Remove fourth choice 1'));
    expect(profile().grades[3].linkedBranches?.[1].fourth).toEqual([[DEX, 1, 2, 7]]);
  });

  it('rolls a new branch in place of the selected one and stages it onto Exceptional', () => {
    show(pairedWeapon(), builderMeta(), () => 0);
    tab('Superior');
    click(buttonNamed('Randomize branch'));
    expect(text()).toContain('Superior branch preview');
    expect(text()).toContain('Current branch: dex 1…2 → int 1…2 / wis 2');
    expect(text()).toContain('New branch: int 1…2 → dex 1…2 / wis 2');
    click(buttonNamed('Use this branch'));
    expect(profile().grades[3].linkedBranches?.[0].third[0]).toBe(INT);

    click(buttonNamed('Apply to higher qualities'));
    expect(text()).toContain('Apply branches from Superior');
    click(field('Selected branch only'));
    click(field('Exceptional destination'));
    click(buttonNamed('Stage selected qualities'));
    expect(profile().grades[4].linkedBranches?.map((branch) => branch.third[0])).toEqual([INT]);
    expect(profile().grades[4].bonus).toEqual(pairedWeapon().mythic_profile?.grades[4].bonus);
  });

  it('rolls again when a reroll repeats the suggestion on show', () => {
    show(pairedWeapon(), builderMeta(), playing(0, 0, 0, 0, 0, 0, 0.99, 0, 0));
    tab('Superior');
    click(buttonNamed('Randomize branch'));
    expect(text()).toContain('New branch: int 1…2 → dex 1…2 / wis 2');
    click(buttonNamed('Reroll'));
    expect(text()).toContain('New branch: saving spell -2…-1 → dex 1…2 / int 1…2');
    click(buttonNamed('Discard preview'));
    expect(text()).not.toContain('branch preview');
  });

  it('shows why a roll cannot be made', () => {
    const item = pairedWeapon();
    const grade = item.mythic_profile?.grades[3];
    if (grade)
      grade.stats = [
        [STR, 1, 2, 1000],
        [HITROLL, 1, 2, 1000],
        [0, 0, 0, 0],
        [0, 0, 0, 0],
      ];
    show(
      item,
      builderMeta({
        mythic_branch_ranges: {
          version: 1,
          rows: [
            [DEX, 1, 2, 2, 3, 3, 4],
            [STR, 1, 2, 2, 3, 3, 4],
          ],
        },
      }),
    );
    tab('Superior');
    click(buttonNamed('Randomize branch'));
    expect(text()).toContain('This quality needs two distinct eligible stats outside its core.');
    expect(() => buttonNamed('Use this branch')).toThrow();
  });
});
