/**
 * Wands: held in the hand, a wand casts its spell without mana, one charge a use ("use <wand> <target>").
 * Only magic users can work one; an empty wand stays in the hand until it is put away.
 */
import type { Character, Item } from './beings';

export const isWand = (item: Item | undefined): item is Item => item?.def.type === 'WAND';

/** The wand the character holds, if it holds one. */
export const heldWand = (ch: Character): Item | undefined => {
  const held = ch.equipment.get('hold');
  return isWand(held) ? held : undefined;
};
