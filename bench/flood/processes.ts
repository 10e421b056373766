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

/** A process's command name; WebKit's helpers have theirs. */
const processName = (pid: number) => read(`/proc/${pid}/comm`)?.trim() ?? String(pid);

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
  /**
   * Minor page faults so far: each is a page of memory touched for the first time, most of them the new
   * pages WebKit paints a frame into, so they count the pixels painted without a timer.
   */
  minorFaults: number;
}

/** The usage of each process of `members` still alive, by its command name (WebKit's helpers by theirs). */
export function usageByProcess(members: number[]): Map<string, Usage> {
  const usage = new Map<string, Usage>();
  for (const pid of members) {
    const fields = statFields(pid);
    if (fields === null) continue;
    const name = processName(pid);
    const pss = /^Pss:\s+(\d+) kB$/m.exec(read(`/proc/${pid}/smaps_rollup`) ?? '');
    const known = usage.get(name) ?? { cpuSeconds: 0, pssMb: 0, minorFaults: 0 };
    usage.set(name, {
      cpuSeconds: known.cpuSeconds + (Number(fields[11]) + Number(fields[12])) / ticksPerSecond,
      pssMb: known.pssMb + (pss ? Number(pss[1]) / 1024 : 0),
      minorFaults: known.minorFaults + Number(fields[7]),
    });
  }
  return usage;
}

/** One thread's CPU seconds so far: its process's and its own name, and its id, which names are not. */
export interface ThreadTime {
  process: string;
  thread: string;
  id: string;
  cpuSeconds: number;
}

/** Every thread of `members` still alive, with the CPU seconds it used. */
export function threadTimes(members: number[]): ThreadTime[] {
  const times: ThreadTime[] = [];
  for (const pid of members) {
    const process = processName(pid);
    let threads: string[];
    try {
      threads = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const tid of threads) {
      const stat = read(`/proc/${pid}/task/${tid}/stat`);
      if (stat === null) continue;
      const thread = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      times.push({
        process,
        thread,
        id: `${pid}/${tid}`,
        cpuSeconds: (Number(fields[11]) + Number(fields[12])) / ticksPerSecond,
      });
    }
  }
  return times;
}

/**
 * CPU seconds of every thread of `members` still alive, by process and thread name ("WebKitWebProces/
 * ReceiveQueue"), threads of one name added up: which part of a process the time went to (its painting, its
 * message threads, an audio output left running) without a profiler.
 */
export function cpuByThread(members: number[]): Map<string, number> {
  return cpuByThreadName(threadTimes(members));
}

/** `cpuByThread` of one reading of the threads. */
export function cpuByThreadName(times: ThreadTime[]): Map<string, number> {
  const usage = new Map<string, number>();
  for (const { process, thread, cpuSeconds } of times) {
    const name = `${process}/${thread}`;
    usage.set(name, (usage.get(name) ?? 0) + cpuSeconds);
  }
  return usage;
}

/** The resident memory of one process in MB, from /proc/<pid>/statm (cheap enough to read often); 0 once gone. */
function processResidentMb(pid: number): number {
  return (Number(read(`/proc/${pid}/statm`)?.split(' ')[1] ?? 0) * 4096) / (1024 * 1024);
}

/** The resident memory of `members` still alive, in MB. */
export function residentMb(members: number[]): number {
  return members.reduce((total, pid) => total + processResidentMb(pid), 0);
}

/** One reading of a set of processes. */
export interface Sample {
  /** Milliseconds since the epoch. */
  at: number;
  cpuSeconds: number;
  residentMb: number;
  /** The same by process, in the order of the sampler's members. */
  residentByProcess: number[];
}

/**
 * Reads CPU and resident memory of `members` every `intervalMs` from its start until `stop`. Resident
 * memory is read this often because its peak, not what is left afterwards, is what a flood costs the
 * machine; a reading a second later misses the garbage collected meanwhile.
 */
export class UsageSampler {
  readonly samples: Sample[] = [];
  private readonly timer: NodeJS.Timeout;

  constructor(
    private readonly members: number[],
    intervalMs = 100,
  ) {
    this.sample();
    this.timer = setInterval(() => this.sample(), intervalMs);
  }

  sample(): Sample {
    let cpuSeconds = 0;
    for (const pid of this.members) {
      const fields = statFields(pid);
      if (fields !== null) cpuSeconds += (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;
    }
    const residentByProcess = this.members.map(processResidentMb);
    const sample = {
      at: Date.now(),
      cpuSeconds,
      residentMb: residentByProcess.reduce((total, mb) => total + mb, 0),
      residentByProcess,
    };
    this.samples.push(sample);
    return sample;
  }

  /**
   * The first reading at or after `from` that begins a `windowMs` stretch in which the processes used under
   * `cpuSeconds` of CPU; null when none has been read yet.
   */
  quietFrom(from: number, windowMs: number, cpuSeconds: number): Sample | null {
    const { samples } = this;
    for (let start = 0, end = 0; start < samples.length; start += 1) {
      if (samples[start].at < from) continue;
      end = Math.max(end, start);
      while (end < samples.length && samples[end].at - samples[start].at < windowMs) end += 1;
      if (end === samples.length) return null;
      if (samples[end].cpuSeconds - samples[start].cpuSeconds < cpuSeconds) return samples[start];
    }
    return null;
  }

  /**
   * Waits, reading on, for the first reading at or after `from` that begins a quiet stretch (see
   * `quietFrom`), at most until `limitMs` after `from`; null when none came by then.
   */
  async untilQuiet(
    from: number,
    windowMs: number,
    cpuSeconds: number,
    limitMs: number,
  ): Promise<Sample | null> {
    let quiet = this.quietFrom(from, windowMs, cpuSeconds);
    while (quiet === null && Date.now() - from < limitMs) {
      await new Promise<void>((resolve) => setTimeout(resolve, 200));
      quiet = this.quietFrom(from, windowMs, cpuSeconds);
    }
    return quiet;
  }

  /** The most memory read from the first reading until `until`, less the first reading. */
  peakGrowthMb(until: number): number {
    const first = this.samples[0].residentMb;
    let peak = first;
    for (const sample of this.samples) if (sample.at <= until) peak = Math.max(peak, sample.residentMb);
    return peak - first;
  }

  /**
   * Each process's own peak from the first reading until `until`, less its first reading, by command name
   * (processes of one name added up): which process a flood's memory goes to. The peaks of different
   * processes need not fall on the same reading, so they can add up to more than `peakGrowthMb`.
   */
  peakGrowthByProcess(until: number): Map<string, number> {
    const growth = new Map<string, number>();
    this.members.forEach((pid, index) => {
      const first = this.samples[0].residentByProcess[index];
      let peak = first;
      for (const sample of this.samples)
        if (sample.at <= until) peak = Math.max(peak, sample.residentByProcess[index]);
      const name = processName(pid);
      growth.set(name, (growth.get(name) ?? 0) + peak - first);
    });
    return growth;
  }

  stop(): void {
    clearInterval(this.timer);
  }
}
