/**
 * CPU time and memory of a set of processes, from /proc.
 */
import { readdirSync, readFileSync } from 'node:fs';

const ticksPerSecond = 100;

function read(path: string): string | null {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return null;
  }
}

function pids(): number[] {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number);
}

/** The fields of /proc/<pid>/stat after the command name. */
function statFields(pid: number): string[] | null {
  const stat = read(`/proc/${pid}/stat`);
  if (stat === null) return null;
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

/** Every process of the process group `group`. */
export function groupMembers(group: number): number[] {
  return pids().filter((pid) => statFields(pid)?.[2] === String(group));
}

/** The process group of the process whose environment holds `entry` ("NAME=value"). */
export function groupWithEnvironment(entry: string): number | null {
  for (const pid of pids()) {
    const environment = read(`/proc/${pid}/environ`);
    if (environment?.split('\0').includes(entry)) return Number(statFields(pid)?.[2]);
  }
  return null;
}

export interface Usage {
  /** User and system time, in seconds, of the processes still alive. */
  cpuSeconds: number;
  /** Proportional set size in MB: shared pages counted once across processes. */
  pssMb: number;
}

/** The usage of each process of `members` still alive, by its command name (WebKit's helpers by theirs). */
export function usageByProcess(members: number[]): Map<string, Usage> {
  const usage = new Map<string, Usage>();
  for (const pid of members) {
    const fields = statFields(pid);
    if (fields === null) continue;
    const name = read(`/proc/${pid}/comm`)?.trim() ?? String(pid);
    const pss = /^Pss:\s+(\d+) kB$/m.exec(read(`/proc/${pid}/smaps_rollup`) ?? '');
    const known = usage.get(name) ?? { cpuSeconds: 0, pssMb: 0 };
    usage.set(name, {
      cpuSeconds: known.cpuSeconds + (Number(fields[11]) + Number(fields[12])) / ticksPerSecond,
      pssMb: known.pssMb + (pss ? Number(pss[1]) / 1024 : 0),
    });
  }
  return usage;
}

export function usageOf(members: number[]): Usage {
  let cpuSeconds = 0;
  let pssMb = 0;
  for (const usage of usageByProcess(members).values()) {
    cpuSeconds += usage.cpuSeconds;
    pssMb += usage.pssMb;
  }
  return { cpuSeconds, pssMb };
}
