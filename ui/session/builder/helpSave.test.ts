// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from './builderClient';
import { helpSave, type HelpDraft } from './helpRequests';
import { PlayedSession } from '../../testing/editModelTesting';

const entry: HelpDraft = {
  tag: 'slow',
  keywords: 'SLOW',
  levels: [5],
  cost: '10 Mana (M)',
  body: 'Usage: x',
};

function save(patch: Partial<HelpDraft>) {
  const session = new PlayedSession('telnet', () => [['Builder.Help.Result', { ok: true }]]);
  return { session, saved: helpSave(new BuilderClient(session), { ...entry, ...patch }) };
}

describe('the byte limits of a help save', () => {
  it.each<[string, Partial<HelpDraft>]>([
    ['a tag of 63 bytes', { tag: `a${'é'.repeat(31)}` }],
    ['keywords of 255 bytes', { keywords: 'é'.repeat(127) + 'A' }],
    ['a cost of 127 bytes', { cost: `a${'€'.repeat(42)}` }],
    ['a body of 8,191 bytes', { body: 'x'.repeat(8191) }],
  ])('sends %s and saves', async (_, patch) => {
    const { session, saved } = save(patch);
    await expect(saved).resolves.toEqual({ ok: true, message: '' });
    expect(session.sent.at(-1)?.pkg).toBe('Builder.Help.Save');
  });

  it.each<[string, Partial<HelpDraft>, string]>([
    ['a tag of 64 bytes in 32 characters', { tag: 'é'.repeat(32) }, 'Help tag exceeds 63 bytes.'],
    [
      'keywords of 256 bytes in 128 characters',
      { keywords: 'é'.repeat(128) },
      'Help keywords exceed 255 bytes.',
    ],
    ['a cost of 129 bytes in 43 characters', { cost: '€'.repeat(43) }, 'Help cost exceeds 127 bytes.'],
    [
      'a body of 8,192 bytes in 4,096 characters',
      { body: 'é'.repeat(4096) },
      'Help body exceeds 8191 bytes.',
    ],
  ])('refuses %s before sending anything', async (_, patch, message) => {
    const { session, saved } = save(patch);
    await expect(saved).rejects.toThrow(message);
    expect(session.sent).toEqual([]);
  });
});
