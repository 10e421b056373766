import { act, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession } from '../../testing/builderTesting';
import { levelBoss, mobMeta } from '../../testing/mobFormTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { MobRecord } from '../model/prototypeRecord';
import { MobForm } from './MobForm';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function show(start: MobRecord, direct = false) {
  const client = new BuilderClient(new ScriptedSession());
  let latest = start;
  function Harness() {
    const [draft, setDraft] = useState(start);
    latest = draft;
    return (
      <MobForm
        draft={draft}
        onDraft={setDraft}
        meta={mobMeta()}
        client={client}
        direct={direct}
        onOpenPrototype={vi.fn()}
      />
    );
  }
  rendered = renderInPage(<Harness />);
  return () => latest;
}

const field = <Field extends HTMLElement = HTMLInputElement>(name: string): Field => {
  const found = document.querySelector(`[aria-label="${name}"]`) ?? labelledBy(name);
  if (!found) throw new Error(`No field is named ${name}.`);
  return found as Field;
};
function labelledBy(text: string) {
  const label = Array.from(document.querySelectorAll('label')).find(
    (each) => each.querySelector('.form-field__label')?.textContent === text,
  );
  return label?.querySelector('input, select, textarea');
}
const buttons = (text: string) =>
  Array.from(document.querySelectorAll('button')).filter((b) => b.textContent === text);
const chip = (flag: string) => {
  const found = Array.from(document.querySelectorAll<HTMLButtonElement>('.flag-chip')).find(
    (c) => c.textContent === flag,
  );
  if (!found) throw new Error(`No chip reads ${flag}.`);
  return found;
};
const dialog = () => document.querySelector('[role="alertdialog"]');
const click = (element: HTMLElement) => act(() => element.click());

describe('the mobile form', () => {
  it.each<[string, boolean, string, number | undefined, number | undefined]>([
    ['engine hit dice', true, 'Hit points dice', 1, 32767],
    ['engine damage sides', true, 'Damage sides', 1, 127],
    ['engine bonus', true, 'Damage bonus', -32768, 32767],
    ['telnet hit dice', false, 'Hit points dice', 1, undefined],
    ['telnet damage sides', false, 'Damage sides', 1, undefined],
    ['telnet bonus', false, 'Hit points bonus', undefined, undefined],
  ])('limits the %s', (_, direct, name, min, max) => {
    show(levelBoss(), direct);
    const input = field(name);
    expect([input.getAttribute('min'), input.getAttribute('max')]).toEqual([
      min === undefined ? null : String(min),
      max === undefined ? null : String(max),
    ]);
  });

  it.each([
    [true, 'true', true],
    [false, null, false],
  ])('keeps 200 damage dice on the engine interface (%s) marked as out of range', (direct, invalid, note) => {
    const draft = show(levelBoss(), direct);
    typeInto(field('Damage dice'), '200');
    expect(draft().damdice).toEqual([200, 9, 30]);
    expect(field('Damage dice').getAttribute('aria-invalid')).toBe(invalid);
    expect(document.body.textContent?.includes('Direct API whole-number ranges')).toBe(note);
    expect(document.body.textContent).toContain('Damage: 230–1830 (avg 1030)');
  });

  it('asks about the XP bonus once when MH1 or Sanctuary is turned on, and applies it on Yes only', () => {
    const draft = show(levelBoss({ flags: ['ISNPC', 'SNTNL'], affects: [], exp: 900000 }));
    click(chip('MH1'));
    expect(dialog()?.querySelector('h2')?.textContent).toBe('MH1 XP bonus?');
    expect(dialog()?.textContent).toContain('Do you want to apply an additional 25% XP bonus for MH1?');
    click(buttons('Yes')[0]);
    expect(dialog()).toBeNull();
    expect(draft()).toMatchObject({ flags: ['ISNPC', 'SNTNL', 'MH1'], exp: 1125000 });
    click(chip('MH1'));
    expect(dialog()).toBeNull();
    expect(draft()).toMatchObject({ flags: ['ISNPC', 'SNTNL'], exp: 1125000 });
    click(chip('SANCT'));
    expect(dialog()?.querySelector('h2')?.textContent).toBe('Sanctuary XP bonus?');
    click(buttons('No')[0]);
    expect(draft()).toMatchObject({ affects: ['SANCT'], exp: 1125000 });
    click(chip('AWARE'));
    expect(dialog()).toBeNull();
  });

  it('never offers ISNPC and keeps it when other flags change', () => {
    const draft = show(levelBoss({ flags: ['ISNPC', 'SNTNL'] }));
    expect(Array.from(document.querySelectorAll('.flag-chip'), (c) => c.textContent)).not.toContain('ISNPC');
    click(chip('SNTNL'));
    click(chip('AGR'));
    expect(draft().flags).toEqual(['ISNPC', 'AGR']);
  });

  it.each<[number, string[]]>([
    [39, ['Use suggested stats for 39A', 'Or use suggested stats for 39B', 'Or use suggested stats for 39C']],
    [20, ['Use suggested stats for this level']],
  ])('offers reference stats for a level-%i mobile', (level, labels) => {
    show(levelBoss({ level }));
    const offered = Array.from(document.querySelectorAll('button'), (b) => b.textContent ?? '').filter(
      (text) => text.includes('suggested stats'),
    );
    expect(offered).toEqual(labels);
  });

  it('stages the 39C stats with four attacks while the mobile stays level 39', () => {
    const draft = show(levelBoss({ flags: ['ISNPC'] }));
    click(buttons('Or use suggested stats for 39C')[0]);
    expect(draft()).toMatchObject({
      level: 39,
      hitroll: 24,
      armor: -40,
      hitdice: [5, 241, 4395],
      damdice: [6, 12, 28],
      flags: ['ISNPC', 'MH0', 'MH1'],
    });
  });

  it('stages a boss preset and sets the group size by the drop rules', () => {
    const draft = show(levelBoss({ flags: ['ISNPC', '!FLEE'], affects: [] }));
    click(buttons('3-Char Boss')[0]);
    expect(draft()).toMatchObject({ level: 39, armor: -60, exp: 400000, flags: ['ISNPC', 'SNTNL', 'AWARE'] });
    const size = field<HTMLSelectElement>('Recommended group size');
    act(() => {
      size.value = '12';
      size.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(draft().bossSize).toBe(12);
    expect(draft().mythics?.map((drop) => drop.chance)).toEqual([1000, 150]);
  });

  it('shows what a room shows of the mobile without its line break and keeps the break on an edit', () => {
    const draft = show(levelBoss());
    expect(field('Seen in the room').value).toBe(
      'The Ashen Gate Warden stands watch here, embers drifting from its armor.',
    );
    typeInto(field('Seen in the room'), 'The Warden glowers here.');
    expect(draft().long).toBe('The Warden glowers here.\r\n');
  });

  it('shows the load position as the default position until one is set', () => {
    const draft = show(levelBoss({ position: 5, defaultPosition: undefined }));
    expect(field<HTMLSelectElement>('Default position').value).toBe('5');
    expect(draft().defaultPosition).toBeUndefined();
  });
});
