import { act, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../../testing/testRender';
import type { LimitedMobField } from '../../model/mobNumberLimits';
import { CompactNumberInput } from './CompactNumberInput';
import { DiceSummary } from './DiceSummary';
import { FormField } from './FormField';
import { LongTextField } from './LongTextField';
import { MobNumberField } from './MobNumberField';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const button = (name: string) => {
  const found = Array.from(document.querySelectorAll('button')).find((each) => each.textContent === name);
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
const textArea = () => elementOf<HTMLTextAreaElement>('textarea');
const input = () => elementOf<HTMLInputElement>('input');

/** Keeps the text a long-text field hands back, as a form keeps its draft. */
function Description({ initial, changes }: { initial: string; changes: string[] }) {
  const [text, setText] = useState(initial);
  return (
    <LongTextField
      label="Description"
      value={text}
      rows={9}
      onChange={(next) => {
        changes.push(next);
        setText(next);
      }}
    />
  );
}

const longLine = Array.from({ length: 20 }, (_, i) => `word${i}`).join(' ');

describe('a long-text field', () => {
  it('is a labelled text area of the rows asked for, shown without carriage returns, with the formatter note', () => {
    rendered = renderInPage(<Description initial={'A sign.\r\nIt creaks.'} changes={[]} />);
    expect([textArea().value, textArea().rows]).toEqual(['A sign.\nIt creaks.', 9]);
    expect(elementOf('label span').textContent).toBe('Description');
    expect(elementOf('[role="group"]').getAttribute('aria-labelledby')).toBe(elementOf('label span').id);
    expect(document.body.textContent).toContain(
      'Formats to 78 columns. Leave it as typed for signs, diagrams or other intentional layouts.',
    );
  });

  it.each<[string, string, string]>([
    [
      'Format',
      longLine,
      `${Array.from({ length: 12 }, (_, i) => `word${i}`).join(' ')}\n${Array.from({ length: 8 }, (_, i) => `word${i + 12}`).join(' ')}`,
    ],
    ['Format with indent', 'One.\n\n\n  Two  words.', '   One.\n\n   Two words.'],
  ])('"%s" fills the text to 78 columns', (name, typed, formatted) => {
    const changes: string[] = [];
    rendered = renderInPage(<Description initial={typed} changes={changes} />);
    act(() => button(name).click());
    expect([textArea().value, changes]).toEqual([formatted, [formatted]]);
  });

  it('changes nothing when the text is already formatted, and hands back what is typed', () => {
    const changes: string[] = [];
    rendered = renderInPage(<Description initial="Already short." changes={changes} />);
    act(() => button('Format').click());
    typeInto(textArea(), 'Typed\n  by hand');
    expect(changes).toEqual(['Typed\n  by hand']);
  });
});

describe('a compact number input', () => {
  it.each<[string, unknown, { min?: number; max?: number }, string, string | null, string]>([
    ['a number within its limits', 12, { min: 1, max: 127 }, '12', null, 'calc(3ch + 18px)'],
    ['a number above its maximum', 200, { min: 1, max: 127 }, '200', 'true', 'calc(4ch + 18px)'],
    ['a number below its minimum', -5, { min: 1 }, '-5', 'true', 'calc(3ch + 18px)'],
    ['something that is no number', 'twelve', { min: 0 }, '0', null, 'calc(2ch + 18px)'],
    ['a number that is not finite', Number.NaN, {}, '0', null, 'calc(2ch + 18px)'],
  ])('shows %s', (_case, value, limits, shown, invalid, width) => {
    rendered = renderInPage(
      <CompactNumberInput
        value={value as number}
        label="Damage dice"
        {...limits}
        onValueChange={() => undefined}
      />,
    );
    expect([input().value, input().getAttribute('aria-invalid'), input().style.minWidth]).toEqual([
      shown,
      invalid,
      width,
    ]);
    expect(input().getAttribute('aria-label')).toBe('Damage dice');
  });
});

/** Keeps a mobile's number, as the mobile form keeps its draft. */
function MobNumber({ field, initial }: { field: LimitedMobField; initial: number }) {
  const [value, setValue] = useState(initial);
  return <MobNumberField field={field} value={value} onValueChange={setValue} />;
}

describe('a mobile number field', () => {
  it.each<[LimitedMobField, number, string, string, string | null]>([
    ['alignment', -350, 'Alignment', 'Whole number from -1,000 to 1,000.', null],
    [
      'alignment',
      1200,
      'Alignment',
      'Whole number from -1,000 to 1,000.',
      'Alignment must be between -1,000 and 1,000.',
    ],
    [
      'gold',
      2.5,
      'Gold',
      'Whole number from 0 to 2,147,483,647.',
      'Gold must be a whole number from 0 to 2,147,483,647.',
    ],
    [
      'exp',
      -10,
      'Experience',
      'Whole number from -2,147,483,648 to 2,147,483,647. Negative values are saved as 0.',
      null,
    ],
  ])('%s at %d shows its limits, its hint and any error as an alert', (field, value, label, hint, error) => {
    rendered = renderInPage(<MobNumber field={field} initial={value} />);
    expect(elementOf('label').textContent).toBe(label);
    expect(elementOf('.form-hint').textContent).toBe(hint);
    expect(document.querySelector('[role="alert"]')?.textContent ?? null).toBe(error);
    expect(input().getAttribute('aria-invalid')).toBe(error === null ? null : 'true');
    expect(input().step).toBe('1');
  });

  it('keeps a value typed out of range in the draft and explains it, and clears the error once mended', () => {
    rendered = renderInPage(<MobNumber field="alignment" initial={0} />);
    act(() => input().focus());
    typeInto(input(), '5000');
    expect(document.querySelector('[role="alert"]')?.textContent).toBe(
      'Alignment must be between -1,000 and 1,000.',
    );
    expect(input().getAttribute('aria-describedby')?.split(' ')).toHaveLength(2);
    typeInto(input(), '500');
    expect(document.querySelector('[role="alert"]')).toBeNull();
  });
});

describe('the small fields', () => {
  it('a form field names the input it holds', () => {
    rendered = renderInPage(
      <FormField label="Name" wide>
        <input defaultValue="The Town Square" />
      </FormField>,
    );
    expect([elementOf('label').textContent, elementOf('label').className]).toEqual([
      'Name',
      'form-field form-field--wide',
    ]);
    expect(input().closest('label')).not.toBeNull();
  });

  it.each<[string, [number, number, number], string]>([
    ['HP', [3, 10, 90], 'HP: 93–120 (avg 106.5)'],
    ['Damage', [2, 6, -3], 'Damage: -1–9 (avg 4)'],
  ])('a dice summary of %s reads its span and average', (label, dice, text) => {
    rendered = renderInPage(<DiceSummary label={label} dice={dice} />);
    expect(document.body.textContent).toBe(text);
  });
});
