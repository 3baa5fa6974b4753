-- The same work as two of rules_bench's hot paths, written in plain Lua 5.4,
-- so that one run measures both side by side (bench/compare.sh):
--   dispatch   CallMethod by record and method name, as the engine calls it
--   melee      a queued melee effect built and scored the way the enemy AI
--              scores it (entries of six texts and the statuses, the unit and
--              building on the tile read from a board)
local N = tonumber(arg and arg[1]) or 2000000

local function timed(name, n, f)
  f(1000) -- warm up
  local t0 = os.clock()
  f(n)
  local ns = (os.clock() - t0) * 1e9 / n
  print(string.format("lua_%-28s %8.1f ns", name, ns))
end

-- Records with bases, as the registry holds them.
local Skill = {}
Skill.__index = Skill
function Skill:new(o) o = o or {}; o.__index = o; return setmetatable(o, self) end

GAME = { Missions = {} }
function GAME:GetMission(name) return self.Missions[name] end

function CallMethod(obj, method, a1, a2)
  if string.find(obj, "Mission", 1, true) then
    local m = GAME:GetMission(obj)
    if m ~= nil and m[method] ~= nil then return m[method](m, a1, a2) end
  end
  local record = _G[obj]
  if record == nil then return 0 end
  local f = record[method]
  if f == nil then return 0 end
  return f(record, a1, a2)
end

Target_Record = Skill:new({})
function Target_Record:Answer(a) return a + 1 end

timed("CallMethodDispatch", N, function(n)
  local s = 0
  for _ = 1, n do s = s + CallMethod("Target_Record", "Answer", 1, 2) end
  return s
end)

-- A board of units and buildings by tile.
local board = { units = {}, buildings = {} }
local function key(p) return p.x * 16 + p.y end
board.units[key({x = 4, y = 6})] = { team = 1, health = 3 }
board.units[key({x = 4, y = 4})] = { team = 6, health = 3 }
board.buildings[key({x = 2, y = 1})] = true

local function SpaceDamage(loc, damage, push)
  return { loc = loc, iDamage = damage or 0, iPush = push or -1, iFire = 0, iAcid = 0, iSmoke = 0, iShield = 0,
           iFrozen = 0, sPawn = "", sItem = "", sAnimation = "", sSound = "", sScript = "", sImageMark = "" }
end
local function SkillEffect() return { effect = {}, q_effect = {} } end
local function copy(t) local c = {}; for k, v in pairs(t) do c[k] = v end; return c end

BenchClaw = Skill:new({ Damage = 1 })
function BenchClaw:GetSkillEffect(p1, p2)
  local fx = SkillEffect()
  local hit = SpaceDamage(p2, self.Damage, 2)
  hit.sAnimation = "SwipeClaw2"
  fx.q_effect[#fx.q_effect + 1] = { kind = "melee", start = p1, damage = copy(hit) }
  return fx
end

-- Enemy side: hitting a mech scores, a building scores more, a friend costs.
function BenchClaw:GetTargetScore(p1, p2)
  local fx = self:GetSkillEffect(p1, p2)
  local score = 0
  for _, list in ipairs({ fx.effect, fx.q_effect }) do
    for _, e in ipairs(list) do
      local d = e.damage
      local u = board.units[key(d.loc)]
      if u ~= nil and d.iDamage > 0 then
        if u.team == 1 then score = score + 5 else score = score - 2 end
      elseif board.buildings[key(d.loc)] and d.iDamage > 0 then
        score = score + 10
      end
    end
  end
  return score
end

local p1, p2 = { x = 4, y = 5 }, { x = 4, y = 6 }
timed("GetTargetScore_QueuedMelee", N // 4, function(n)
  local s = 0
  for _ = 1, n do s = s + CallMethod("BenchClaw", "GetTargetScore", p1, p2) end
  return s
end)
