/** The time to the whole second, for views that count down: they redraw once a second. */
import { useCallback } from 'react';
import { useSubscription } from '../components/useStore';

const wholeSecond = () => Math.floor(Date.now() / 1000) * 1000;

/**
 * Now, in ms, rounded down to the second. The view redraws every second while `counting`; with nothing
 * to count down it keeps no timer, and reads the time only when it draws for another reason.
 */
export function useWholeSecond(counting = true): number {
  const subscribe = useCallback(
    (onChange: () => void) => {
      if (!counting) return () => undefined;
      const timer = setInterval(onChange, 1000);
      return () => clearInterval(timer);
    },
    [counting],
  );
  return useSubscription(subscribe, wholeSecond);
}

/** The longest delay a timer takes; a later moment is waited for in steps of it. */
const LONGEST_DELAY_MS = 2 ** 31 - 1;

/**
 * Whether the moment `at` (ms since the epoch) has come. The view redraws once, when it comes, and keeps
 * no timer after it.
 */
export function usePassed(at: number): boolean {
  const subscribe = useCallback(
    (onChange: () => void) => {
      let timer: ReturnType<typeof setTimeout> | undefined;
      const wait = () => {
        const left = at - Date.now();
        if (left > 0) timer = setTimeout(wait, Math.min(left, LONGEST_DELAY_MS));
        else onChange();
      };
      wait();
      return () => clearTimeout(timer);
    },
    [at],
  );
  return useSubscription(subscribe, () => Date.now() >= at);
}
