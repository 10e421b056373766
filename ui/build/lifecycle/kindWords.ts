/**
 * How the lifecycle's texts name a kind of prototype: "room", "mob" and "object" in most sentences, but
 * "item" where a builder picks something to copy from, as the copy buttons say.
 */
import type { PrototypeKind } from '../model/prototypeRecord';

const words: Record<PrototypeKind, string> = { room: 'room', mob: 'mob', obj: 'object' };
const copyWords: Record<PrototypeKind, string> = { room: 'room', mob: 'mob', obj: 'item' };

export const kindWord = (kind: PrototypeKind): string => words[kind];

export const copyKindWord = (kind: PrototypeKind): string => copyWords[kind];
