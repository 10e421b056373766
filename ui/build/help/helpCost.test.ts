// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { formatHelpCost, parseHelpCost, type HelpCost } from './helpCost';

const none: HelpCost = { mode: 'none', amount: 0, resource: 1, custom: '', singCost: '', playCost: '' };
const amount = (value: number, resource: number): HelpCost => ({
  ...none,
  mode: 'amount',
  amount: value,
  resource,
});
const custom = (text: string): HelpCost => ({ ...none, mode: 'custom', custom: text });
const hybrid = (singCost: string, playCost: string): HelpCost => ({
  ...none,
  mode: 'hybrid',
  singCost,
  playCost,
});

describe('reading a help cost', () => {
  it.each<[string, HelpCost]>([
    ['30 moves', amount(30, 2)],
    ['  15 MANA ', amount(15, 1)],
    ['40 Mana (M)', amount(40, 1)],
    ['5 hit points', amount(5, 0)],
    ['5 hitpoints', amount(5, 0)],
    ['8 hp', amount(8, 0)],
    ['10 v', amount(10, 2)],
    ['10 movement', amount(10, 2)],
    ['1 move', amount(1, 2)],
    ['25 Movement Points (V)', amount(25, 2)],
    ['12 Shadow Points (SP)', amount(12, 3)],
    ['12 sp', amount(12, 3)],
    ['3 ki', amount(3, 4)],
    ['3 Ki (KI)', amount(3, 4)],
    ['2.5 m', amount(2.5, 1)],
    ['Sing: 20 mana | Play: 10 mana', hybrid('20 mana', '10 mana')],
    ['sing:5|PLAY: 3', hybrid('5', '3')],
    ['  SING :x', custom('SING :x')],
    ['', none],
    ['   ', none],
    ['No mana cost listed for this skill', none],
    ['no mana cost listed', none],
    ['N/A', none],
    ['n/a.', custom('n/a.')],
    ['passive', custom('passive')],
    ['30 gold', custom('30 gold')],
    ['mana 30', custom('mana 30')],
    ['Sing: 20 mana', custom('Sing: 20 mana')],
  ])('"%s"', (text, cost) => {
    expect(parseHelpCost(text)).toEqual(cost);
  });
});

describe('writing a help cost', () => {
  it.each<[HelpCost, string]>([
    [amount(30, 2), '30 Movement Points (V)'],
    [amount(2.6, 0), '3 Hitpoints (HP)'],
    [amount(-4, 1), '0 Mana (M)'],
    [amount(Number.NaN, 3), '0 Shadow Points (SP)'],
    [amount(7, 4), '7 Ki (KI)'],
    [amount(7, 9), '7 Mana (M)'],
    [hybrid('  20 mana ', ' 10 mana'), 'Sing: 20 mana | Play: 10 mana'],
    [{ ...none, custom: 'left over' }, ''],
    [custom('  free (stance) '), 'free (stance)'],
  ])('%j as "%s"', (cost, text) => {
    expect(formatHelpCost(cost)).toBe(text);
  });

  it.each(['30 Movement Points (V)', 'Sing: 20 mana | Play: 10 mana', 'passive, free (stance)', ''])(
    'reads "%s" back as it writes it',
    (text) => {
      expect(formatHelpCost(parseHelpCost(text))).toBe(text);
    },
  );
});
