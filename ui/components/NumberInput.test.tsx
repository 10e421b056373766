import { act, useLayoutEffect, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { elementOf, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import { NumberInput } from './NumberInput';

let rendered: Rendered | undefined;
let commits: number[] = [];
let setOutside: (value: number) => void;

/** A caller that keeps the value and records every commit, as a settings form does. */
function Form({ initial = 5 }: { initial?: number }) {
  const [value, setValue] = useState(initial);
  useLayoutEffect(() => {
    setOutside = setValue;
  }, []);
  return (
    <NumberInput
      aria-label="Idle minutes"
      min={0}
      value={value}
      onValueChange={(next) => {
        commits.push(next);
        setValue(next);
      }}
    />
  );
}

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  commits = [];
});

const field = () => elementOf<HTMLInputElement>('input');

function show() {
  rendered = renderInPage(<Form />);
}

const type = (text: string) => typeInto(field(), text);

const focus = () => act(() => field().focus());
const leave = () => act(() => field().blur());

describe('the number field', () => {
  it('is a number input with the attributes it was given', () => {
    show();
    expect([field().type, field().min, field().getAttribute('aria-label'), field().value]).toEqual([
      'number',
      '0',
      'Idle minutes',
      '5',
    ]);
  });

  it.each<[string, string[], string, number[]]>([
    ['commits each complete number at once', ['1', '12'], '12', [1, 12]],
    [
      'restores and commits the value from before after erasing what was typed',
      ['1', '12', ''],
      '5',
      [1, 12, 5],
    ],
    ['restores the current value without committing after typing letters only', ['abc'], '5', []],
    ['restores the value from before after typing something that is not a number', ['7', '7e'], '5', [7, 5]],
    ['keeps a number typed last', ['7', ''], '5', [7, 5]],
    ['commits zero and negative numbers', ['0', '-3'], '-3', [0, -3]],
    ['commits decimals', ['2.5'], '2.5', [2.5]],
    ['leaves an unchanged field alone', [], '5', []],
  ])('%s', (_case, typed, shownAfter, committed) => {
    show();
    focus();
    typed.forEach(type);
    leave();
    expect(field().value).toBe(shownAfter);
    expect(commits).toEqual(committed);
  });

  it('remembers the value of each visit separately', () => {
    show();
    focus();
    type('9');
    leave();
    focus();
    type('');
    leave();
    expect(field().value).toBe('9');
    expect(commits).toEqual([9]);
  });

  it('shows a new value from outside only while the user is not typing in it', () => {
    show();
    focus();
    type('1');
    act(() => setOutside(40));
    expect(field().value).toBe('1');
    leave();
    expect(field().value).toBe('40');
    act(() => setOutside(41));
    expect(field().value).toBe('41');
  });
});
