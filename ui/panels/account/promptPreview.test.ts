// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { promptPreview, sampleName } from './promptPreview';

describe('promptPreview', () => {
  it.each([
    ['<%h/%Hhp %m/%Mmp>', true, '<245/300hp 170/200mp>'],
    ['%q', true, ''],
    ['%%', true, '%'],
    ['50%', true, '50'],
    ['[A:%Av]', true, '[A:-50]'],
    ['%A', true, ''],
    ['%Ts%k', true, '[Def]'],
    ['a%_b', true, 'a\nb'],
    ['%o', true, '{Fair(40%)}'],
    ['%o', false, ''],
    ['%t|%T', true, `excellent(81%)|${sampleName}`],
    ['%t|%T', false, '12:00|12pm'],
    ['[N:%S]<%X TNL>', false, `[N:${sampleName}]<12500 TNL>`],
    ['%%h', true, '%h'],
  ])('%j in combat %s gives %j', (text, inCombat, expected) => {
    expect(promptPreview(text, inCombat)).toBe(expected);
  });

  it('takes the in-combat samples when not told', () => {
    expect(promptPreview('%f')).toBe('goblin');
  });
});
