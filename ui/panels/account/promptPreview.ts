/**
 * How a prompt text will look in the game, drawn from sample values so the player sees the shape of the
 * prompt while building it. Values that only exist in a fight come in two forms.
 */

/** The character name the samples use. */
export const sampleName = 'Aldwyn';

const fixedSamples: Readonly<Record<string, string>> = {
  '%h': '245',
  '%H': '300',
  '%m': '170',
  '%M': '200',
  '%X': '12500',
  '%x': '450000',
  '%S': sampleName,
  '%g': '1200',
  '%G': '5000',
  '%a': '-50',
  '%Av': '-50',
  '%z': '12pm',
  '%v': '80',
  '%V': '100',
  '%Ts': '[Def]',
  '%k': '',
  '%%': '%',
  '%_': '\n',
};

const fightSamples: Readonly<Record<string, readonly [inCombat: string, outOfCombat: string]>> = {
  '%o': ['{Fair(40%)}', ''],
  '%c': ['{Fair(40%)}', ''],
  '%O': ['goblin', ''],
  '%f': ['goblin', ''],
  '%t': ['excellent(81%)', '12:00'],
  '%T': [sampleName, '12pm'],
  '%s': ['excellent(81%)', ''],
};

// The two-letter codes first, so "%Av" is not read as "%A" followed by "v".
const code = /%%|%Av|%Ts|%[A-Za-z0-9_]|%$/g;

export function promptPreview(text: string, inCombat = true): string {
  return text.replace(code, (match) => {
    const fixed = fixedSamples[match];
    if (fixed !== undefined) return fixed;
    const fight = fightSamples[match];
    return fight ? fight[inCombat ? 0 : 1] : '';
  });
}
