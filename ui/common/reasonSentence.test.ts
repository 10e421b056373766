// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { reasonSentence } from './reasonSentence';

describe('a sentence with its reason', () => {
  it.each([
    [
      'a reason with its own full stop',
      'The game engine reference API is unavailable.',
      'No map: The game engine reference API is unavailable.',
    ],
    ['a reason without one', 'socket closed', 'No map: socket closed.'],
    ['a reason ending in an ellipsis of full stops', 'gone...', 'No map: gone.'],
    ['trailing space after the stop', 'Lost. ', 'No map: Lost.'],
    ['a question', 'Is the game up?', 'No map: Is the game up?'],
    ['an exclamation', 'Refused!', 'No map: Refused!'],
  ])('ends %s with one closing mark', (_case, reason, sentence) => {
    expect(reasonSentence('No map', reason)).toBe(sentence);
  });
});
