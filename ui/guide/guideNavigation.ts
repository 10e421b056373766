/**
 * Where the reader is in the guide: the open page (a topic id, "class:" and a class key, or none for the
 * list), the section and search of the list, and the pages to go back to.
 */
import type { GuideSection } from './guideListing';

export interface GuideNavigation {
  /** The open page; null shows the list. */
  readonly page: string | null;
  readonly section: GuideSection;
  readonly search: string;
  /** Pages to return to, the last one first out; null stands for the list. */
  readonly back: readonly (string | null)[];
}

export type GuideMove =
  | { readonly kind: 'open'; readonly page: string }
  | { readonly kind: 'back' }
  | { readonly kind: 'home' }
  | { readonly kind: 'section'; readonly section: GuideSection }
  | { readonly kind: 'search'; readonly search: string };

export const startNavigation: GuideNavigation = { page: null, section: null, search: '', back: [] };

export function navigate(state: GuideNavigation, move: GuideMove): GuideNavigation {
  switch (move.kind) {
    case 'open':
      return { ...state, page: move.page, back: [...state.back, state.page] };
    case 'back': {
      if (state.back.length === 0) return state;
      return { ...state, page: state.back[state.back.length - 1] ?? null, back: state.back.slice(0, -1) };
    }
    case 'home':
      return { page: null, section: null, search: '', back: [...state.back, state.page] };
    case 'section':
      return { ...state, page: null, section: move.section };
    case 'search':
      // Typing is looking for something else: the open page gives way to the results.
      return { ...state, page: null, search: move.search };
  }
}
