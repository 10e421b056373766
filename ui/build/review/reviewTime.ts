/** A review time as the desk shows it: the game sends seconds since 1970; anything else is shown as sent. */
export function reviewTime(at: unknown): string {
  if (typeof at === 'number' && Number.isFinite(at)) return new Date(at * 1000).toLocaleString();
  return typeof at === 'string' ? at : '';
}
