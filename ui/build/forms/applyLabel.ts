/**
 * How a stat of the game's apply list reads in the builders' tools. Names the game keeps only for old items
 * are marked, so a builder does not put a stat that does nothing on new gear.
 */
const unusedNames = new Set([
  'SEX',
  'WEIGHT',
  'HEIGHT',
  'SPELL_AFFECT',
  'CLASS',
  'LEVEL',
  'AGE',
  'GOLD',
  'EXP',
]);
const retiredSaves = /^(SAVE|SAVING)_(PARA|ROD|PETRI|BREATH)$/;

export function applyLabel(stat: string): string {
  if (stat === 'NONE') return '(none)';
  if (stat === 'MOVE' || stat === 'MOVE_REGEN') return `${stat} [retired — do not use on gear]`;
  if (retiredSaves.test(stat)) return `${stat} [retired — use SAVE_SPELL]`;
  if (stat.includes('UNUSED') || stat.startsWith('UU_') || unusedNames.has(stat)) return `${stat} [unused]`;
  return stat.toLowerCase().replaceAll('_', ' ');
}
