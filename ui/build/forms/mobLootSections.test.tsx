import { act, useState, type ComponentType } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { levelBoss, mobMeta } from '../../testing/mobFormTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { MobRecord } from '../model/prototypeRecord';
import type { FormProps } from './formProps';
import { MobForgeSection } from './MobForgeSection';
import { MythicDropsSection } from './MythicDropsSection';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

interface Shown {
  readonly draft: () => MobRecord;
  readonly session: ScriptedSession;
  readonly openPrototype: ReturnType<typeof vi.fn>;
}

function show(
  Section: ComponentType<FormProps<MobRecord>>,
  start: MobRecord,
  { meta = mobMeta(), direct = false }: { meta?: BuilderMeta; direct?: boolean } = {},
): Shown {
  const session = new ScriptedSession();
  const client = new BuilderClient(session);
  const openPrototype = vi.fn();
  let latest = start;
  function Harness() {
    const [draft, setDraft] = useState(start);
    latest = draft;
    return (
      <Section
        draft={draft}
        onDraft={setDraft}
        meta={meta}
        client={client}
        direct={direct}
        onOpenPrototype={openPrototype}
      />
    );
  }
  rendered = renderInPage(<Harness />);
  return { draft: () => latest, session, openPrototype };
}

const labelled = <Field extends HTMLElement>(text: string, at = 0): Field => {
  const labels = Array.from(document.querySelectorAll('label')).filter((label) =>
    label.textContent?.includes(text),
  );
  const field = labels[at]?.querySelector('input, select');
  if (!field) throw new Error(`No field is labelled ${text}.`);
  return field as Field;
};
const button = (text: string, at = 0) => {
  const found = Array.from(document.querySelectorAll('button')).filter((each) => each.textContent === text)[
    at
  ];
  if (!found) throw new Error(`No button reads ${text}.`);
  return found;
};
const paragraphs = () => Array.from(document.querySelectorAll('p'), (line) => line.textContent);

describe("the mob's own Forge rule", () => {
  it('starts at 8% by the mob level with the zone look and removes the rule when cleared', () => {
    const shown = show(MobForgeSection, levelBoss({ forge: null }));
    expect(paragraphs()[0]).toBe('Zone default: Shadow veil look · 8% (mob level 39)');
    act(() => labelled<HTMLInputElement>('This mob has its own rule').click());
    expect(shown.draft().forge).toEqual({ tier: 0, chance: 80, theme: 0, bias: 0, cap: 0 });
    expect(Array.from(labelled<HTMLSelectElement>('Leans toward').options, (option) => option.text)).toEqual([
      "The player's class",
      'Warrior gear',
      'Caster gear',
      'Rogue gear',
      'Healer gear',
    ]);
    act(() => labelled<HTMLInputElement>('This mob has its own rule').click());
    expect(shown.draft().forge).toBeNull();
  });

  it.each([
    ['0.04', 1],
    ['12.5', 125],
    ['100', 1000],
    ['250', 1000],
  ])('stores a chance typed as %s percent as %s per mille', (typed, perMille) => {
    const shown = show(MobForgeSection, levelBoss());
    typeInto(labelled<HTMLInputElement>('Chance %'), typed);
    expect(shown.draft().forge).toEqual({ tier: 5, chance: perMille, theme: 1, bias: 0, cap: 2 });
  });

  it('keeps the cap whole and not below 0', () => {
    const shown = show(MobForgeSection, levelBoss());
    typeInto(labelled<HTMLInputElement>('Max drops per kill'), '-3');
    expect(shown.draft().forge?.cap).toBe(0);
    typeInto(labelled<HTMLInputElement>('Max drops per kill'), '2.6');
    expect(shown.draft().forge?.cap).toBe(3);
  });

  it.each([
    [true, false],
    [false, true],
  ])(
    'on the engine interface (%s) a field the engine cannot edit is kept, not offered',
    (direct, editable) => {
      show(MobForgeSection, levelBoss({ unavailableFields: ['forge'] }), { direct });
      expect(
        paragraphs().includes(
          'Random forged drops are unavailable in the direct engine. This prototype field is preserved by the source game, but this engine cannot read or save it yet.',
        ),
      ).toBe(!editable);
      expect(document.querySelectorAll('input').length > 0).toBe(editable);
    },
  );
});

describe("the mob's named Mythic drops", () => {
  it.each<[string, boolean, number, boolean]>([
    ['several allowed, at 15 rows', true, 15, false],
    ['several allowed, at 16 rows', true, 16, true],
    ['one allowed, with none', false, 0, false],
    ['one allowed, with one', false, 1, true],
  ])('adds a row only below the limit (%s)', (_, multiple, rows, full) => {
    const mythics = Array.from({ length: rows }, (__, at) => ({
      source: 3215 + at,
      chance: 100,
      override: true,
    }));
    const shown = show(MythicDropsSection, levelBoss({ mythics, mythic: mythics[0] ?? null }), {
      meta: mobMeta({ mythic_multiple: multiple }),
    });
    expect(button('Add Mythic drop').disabled).toBe(full);
    act(() => button('Add Mythic drop').click());
    expect(shown.draft().mythics?.length ?? (shown.draft().mythic ? 1 : 0)).toBe(full ? rows : rows + 1);
    expect(
      paragraphs().includes(
        'Multiple named drops need the matching game update; the existing single-drop setting is retained.',
      ),
    ).toBe(!multiple);
  });

  it("adds a row at the boss size's default and keeps the single drop equal to the first row", () => {
    const shown = show(MythicDropsSection, levelBoss());
    act(() => button('Add Mythic drop').click());
    expect(shown.draft().mythics?.[2]).toEqual({
      source: 0,
      chance: 600,
      configuredChance: 10,
      override: false,
    });
    act(() => button('Remove', 0).click());
    expect(shown.draft().mythics?.map((drop) => drop.source)).toEqual([3216, 0]);
    expect(shown.draft().mythic).toEqual(shown.draft().mythics?.[0]);
    act(() => button('Remove', 0).click());
    act(() => button('Remove', 0).click());
    expect(shown.draft()).toMatchObject({ mythics: [], mythic: null });
  });

  it("fixes the boss default as the row's own chance when the box is cleared, and follows the size again", () => {
    const shown = show(MythicDropsSection, levelBoss());
    const box = labelled<HTMLInputElement>('Use boss default (60%)');
    expect([box.checked, labelled<HTMLInputElement>('Item drop chance %').disabled]).toEqual([true, true]);
    expect(labelled<HTMLInputElement>('Item drop chance %').value).toBe('60');
    act(() => box.click());
    expect(shown.draft().mythics?.[0]).toEqual({
      source: 3215,
      chance: 600,
      configuredChance: 600,
      override: true,
    });
    typeInto(labelled<HTMLInputElement>('Item drop chance %'), '12.5');
    expect(shown.draft().mythics?.[0]).toEqual({
      source: 3215,
      chance: 125,
      configuredChance: 125,
      override: true,
    });
    act(() => labelled<HTMLInputElement>('Use boss default (60%)').click());
    expect(shown.draft().mythics?.[0]).toEqual({
      source: 3215,
      chance: 125,
      configuredChance: 125,
      override: false,
    });
    expect(labelled<HTMLInputElement>('Item drop chance %').value).toBe('60');
  });

  it('stores a typed chance alone where the game knows no boss sizes', () => {
    const shown = show(MythicDropsSection, levelBoss({ bossSize: undefined }), {
      meta: mobMeta({ boss_size: false }),
    });
    expect(document.body.textContent).not.toContain('Use boss default');
    typeInto(labelled<HTMLInputElement>('Item drop chance %', 1), '2.5');
    expect(shown.draft().mythics?.[1]).toEqual({
      source: 3216,
      chance: 25,
      configuredChance: 150,
      override: true,
    });
  });

  it('names the source item once its number has settled, and opens it', async () => {
    vi.useFakeTimers();
    const shown = show(MythicDropsSection, levelBoss({ mythics: [{ source: 3215, chance: 600 }] }));
    typeInto(labelled<HTMLInputElement>('Source item #1'), '3217');
    await act(async () => {
      vi.advanceTimersByTime(249);
      await settle();
    });
    expect(shown.session.sent).toEqual([]);
    await act(async () => {
      vi.advanceTimersByTime(1);
      await settle();
    });
    expect(shown.session.sent.map((message) => message.data)).toMatchObject([{ kind: 'obj', vnum: 3217 }]);
    await act(async () => {
      shown.session.answer([['Builder.Data', { kind: 'obj', vnum: 3217, short: 'an ember-forged helm' }]]);
      await settle();
    });
    act(() => button('an ember-forged helm').click());
    expect(shown.openPrototype).toHaveBeenCalledWith('obj', 3217);
  });

  it('is kept, not offered, when the engine cannot edit it', () => {
    show(MythicDropsSection, levelBoss({ unavailableFields: ['mythic'] }), { direct: true });
    expect(paragraphs()).toEqual([
      'Named forged drops are unavailable in the direct engine. This prototype field is preserved by the source game, but this engine cannot read or save it yet.',
    ]);
  });
});
